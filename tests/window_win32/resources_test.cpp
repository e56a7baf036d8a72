// The resources tesvindo.exe carries: its icon in three sizes, its version information
// and its application manifest, read back from the built executable (the manifest as
// the system's loader reads it, through an activation context made from it).

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace tesvindo::test {
namespace {

// Checks the built executable by three routes: the icon as raw resource bytes, the version block
// through the version API, and the manifest by querying an activation context. The icon and
// version tests first check a size or handle, then follow offsets or pointers into the bytes they
// got. Both manifest tests build their own ManifestContext and must see made() hold before they
// query it. The tests share only this path, so they can run in any order.
const std::wstring kExe = [] {
  const std::string path = TESVINDO_EXE;
  return std::wstring(path.begin(), path.end());  // the build's paths are ASCII
}();

#pragma pack(push, 2)
// One icon's record in the group resource, 14 bytes long. Default packing would pad it to 16 for
// the DWORD, and both the size check and the step from entry to entry would then be off.
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitsPerPixel;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(Resources, IconHoldsThe16And32And64PixelImagesAsPng) {
  // Mapped as data, the program's code does not run and its imports are not resolved; the handle
  // serves for reading resources only.
  const HMODULE exe = ::LoadLibraryExW(kExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  // Copies the bytes out, so the strings don't depend on the module staying loaded. A resource
  // that isn't found gives an empty string, which the checks on size and signature then reject.
  auto bytesOf = [exe](LPCWSTR name, LPCWSTR type) {
    const HRSRC found = ::FindResourceW(exe, name, type);
    if (!found) return std::string();
    const auto* data = static_cast<const char*>(::LockResource(::LoadResource(exe, found)));
    return std::string(data, ::SizeofResource(exe, found));
  };
  const std::string group = bytesOf(MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_GROUP_ICON));
  // The header is three WORDs, the count being the last, at offset 4; this check covers that read.
  ASSERT_GE(group.size(), 6u);
  const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
  ASSERT_EQ(count, 3);
  // Three entries make 6 + 3 * 14 = 48 bytes. With the count held to 3, the loop stays inside both
  // the group and sizes.
  ASSERT_EQ(group.size(), 6 + count * sizeof(GroupIconEntry));
  const int sizes[] = {16, 32, 64};
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(sizes[i]);
    const auto* entry =
        reinterpret_cast<const GroupIconEntry*>(group.data() + 6 + i * sizeof(GroupIconEntry));
    EXPECT_EQ(entry->width, sizes[i]);
    EXPECT_EQ(entry->height, sizes[i]);
    EXPECT_EQ(entry->bitsPerPixel, 32);
    // The entry holds no pixels: its id names the separate RT_ICON resource that does.
    const std::string image =
        bytesOf(MAKEINTRESOURCEW(entry->id), reinterpret_cast<LPCWSTR>(RT_ICON));
    EXPECT_EQ(image.size(), entry->bytes);
    EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1A\n");
  }
  ::FreeLibrary(exe);
}

TEST(Resources, VersionInformationNamesTheProductAndItsVersion) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(kExe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(::GetFileVersionInfoW(kExe.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The pointer handed back points into info, as do the string values queried below, so info has
  // to outlive them.
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each DWORD packs two numbers: MS 0x00010002 and LS 0x00030000 give "1.2.3". The fourth number,
  // the low half of LS, is not compared.
  const std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(version, TESVINDO_VERSION);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  const std::wstring wideVersion = [] {
    const std::string v = TESVINDO_VERSION;
    return std::wstring(v.begin(), v.end());
  }();
  const struct {
    const wchar_t* name;
    std::wstring expected;
  } strings[] = {{L"ProductName", L"Morvane"},   {L"FileDescription", L"Morvane"},
                 {L"InternalName", L"tesvindo"}, {L"OriginalFilename", L"tesvindo.exe"},
                 {L"FileVersion", wideVersion},  {L"ProductVersion", wideVersion}};
  for (const auto& s : strings) {
    // The eight hex digits are the string table's language and code page; they must match the
    // table in the resource, or the query fails.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + s.name;
    wchar_t* value = nullptr;
    ASSERT_TRUE(
        ::VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        << std::string(query.begin(), query.end());
    EXPECT_EQ(std::wstring(value), s.expected);
  }
}

// The activation context the loader makes from the manifest tesvindo.exe carries.
class ManifestContext {
 public:
  ManifestContext() {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // Without this flag lpResourceName would be ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = kExe.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);  // CREATEPROCESS_MANIFEST_RESOURCE_ID
    // Failure gives INVALID_HANDLE_VALUE, not null, which is why made() compares with that. The
    // context is never activated; queries name it by handle.
    context_ = ::CreateActCtxW(&request);
  }
  ~ManifestContext() {
    if (context_ != INVALID_HANDLE_VALUE) ::ReleaseActCtx(context_);
  }
  // A copy would release the same handle a second time.
  ManifestContext(const ManifestContext&) = delete;
  ManifestContext& operator=(const ManifestContext&) = delete;

  bool made() const { return context_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return context_; }

  // The value of a windowsSettings element, as the system reads it; "(none)" when the
  // manifest has none.
  std::wstring setting(const wchar_t* space, const wchar_t* name) const {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    // Any failed query ends here, a value too long for the 256 characters included.
    if (!::QueryActCtxSettingsW(0, context_, space, name, value, 256, &written)) return L"(none)";
    return value;
  }

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
};

// Narrows character by character, so it suits ASCII text only.
std::string narrow(const std::wstring& wide) { return std::string(wide.begin(), wide.end()); }

TEST(Resources, ManifestAsksForPerMonitorDpiLongPathsAndCommonControls6) {
  const ManifestContext manifest;
  ASSERT_TRUE(manifest.made()) << "no manifest the system reads, error " << ::GetLastError();
  // A setting is found by namespace and name together: dpiAware belongs to the 2005 one, the other
  // two to the 2016 one.
  const wchar_t* const k2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
  const wchar_t* const k2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
  const struct {
    const wchar_t* space;
    const wchar_t* name;
    const wchar_t* expected;
  } settings[] = {{k2016, L"dpiAwareness", L"PerMonitorV2, PerMonitor"},
                  {k2005, L"dpiAware", L"true/pm"},
                  {k2016, L"longPathAware", L"true"}};
  for (const auto& s : settings) {
    EXPECT_EQ(narrow(manifest.setting(s.space, s.name)), narrow(s.expected)) << narrow(s.name);
  }

  // The assemblies the context holds: the program's own, then what it depends on.
  bool commonControls6 = false;
  // Assemblies are numbered from 1; the loop ends at the first match, at a failed query such as
  // one past the last assembly, or after 15.
  for (DWORD index = 1; index < 16 && !commonControls6; ++index) {
    std::vector<char> buffer(4096);
    SIZE_T needed = 0;
    if (!::QueryActCtxW(0, manifest.handle(), &index,
                        AssemblyDetailedInformationInActivationContext, buffer.data(),
                        buffer.size(), &needed)) {
      break;
    }
    const auto* assembly =
        reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
    // The length is in bytes, so 100 means 50 characters. The text lies in buffer, which lasts for
    // this pass only.
    const std::wstring identity(assembly->lpAssemblyEncodedAssemblyIdentity,
                                assembly->ulEncodedAssemblyIdentityLength / sizeof(wchar_t));
    // Both parts must occur in the same identity; "6." accepts any minor version.
    commonControls6 = identity.find(L"Microsoft.Windows.Common-Controls") != std::wstring::npos &&
                      identity.find(L"version=\"6.") != std::wstring::npos;
  }
  EXPECT_TRUE(commonControls6);
}

TEST(Resources, ManifestNamesWindows7To11AsSupported) {
  const ManifestContext manifest;
  ASSERT_TRUE(manifest.made());
  std::vector<char> buffer(1024);
  SIZE_T needed = 0;
  ASSERT_TRUE(::QueryActCtxW(0, manifest.handle(), nullptr,
                             CompatibilityInformationInActivationContext, buffer.data(),
                             buffer.size(), &needed));
  // The count, then the elements: GUID and type, since Windows 10 1903 (and in Wine)
  // followed by the highest version tested (8 bytes), which the headers here lack. The
  // size written tells the two forms apart.
  DWORD count = 0;
  std::memcpy(&count, buffer.data(), sizeof count);
  ASSERT_GT(count, 0u);
  // For four elements the sizes are 136 and 84. No count makes the two equal, so the match is
  // never ambiguous.
  const std::size_t newForm = 8 + count * 32, oldForm = 4 + count * 20;
  ASSERT_TRUE(needed == newForm || needed == oldForm) << needed;
  const std::size_t first = needed == newForm ? 8 : 4, stride = needed == newForm ? 32 : 20;
  std::vector<std::string> named;
  for (DWORD k = 0; k < count; ++k) {
    GUID id;
    DWORD type = 0;
    std::memcpy(&id, buffer.data() + first + k * stride, sizeof id);
    std::memcpy(&type, buffer.data() + first + k * stride + sizeof id, sizeof type);
    // Elements of other types may stand in the same list and are passed over.
    if (type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
    char text[40];
    // The text takes 38 characters and a terminator, which fits the 40.
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0],
                  id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                  id.Data4[7]);
    named.push_back(text);
  }
  const std::vector<std::string> expected = {
      "{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",   // Windows 10 and 11
      "{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",   // Windows 8.1
      "{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",   // Windows 8
      "{35138B9A-5D96-4FBD-8E2D-A2440225F93A}"};  // Windows 7
  // Compares whole lists, so the manifest's order counts, and an extra or repeated entry fails
  // too.
  EXPECT_EQ(named, expected);
}

}  // namespace
}  // namespace tesvindo::test
