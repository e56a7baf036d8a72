// The resources tesvindo.exe carries: its icon in three sizes and its version
// information, read back from the built executable.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace tesvindo::test {
namespace {

// Both tests read the built executable as data, without running it. One goes from the icon group
// to the separate images its entries name; the other copies out the version block and queries that
// copy.
const std::wstring kExe = [] {
  const std::string path = TESVINDO_EXE;
  return std::wstring(path.begin(), path.end());  // the build's paths are ASCII
}();

#pragma pack(push, 2)
// Packed to 2, an entry takes 14 bytes with id at offset 12. Default alignment would pad it to 16,
// breaking the size check and the step from entry to entry.
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitsPerPixel;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(Resources, IconHoldsThe16And32And64PixelImagesAsPng) {
  const HMODULE exe = ::LoadLibraryExW(kExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  // Gives an empty string for a resource that isn't found, so the size checks fail instead of a
  // null pointer being read.
  auto bytesOf = [exe](LPCWSTR name, LPCWSTR type) {
    const HRSRC found = ::FindResourceW(exe, name, type);
    if (!found) return std::string();
    const auto* data = static_cast<const char*>(::LockResource(::LoadResource(exe, found)));
    return std::string(data, ::SizeofResource(exe, found));
  };
  const std::string group = bytesOf(MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_GROUP_ICON));
  // The count sits at offset 4 of a 6-byte header, so the length is checked before it is read.
  ASSERT_GE(group.size(), 6u);
  const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
  ASSERT_EQ(count, 3);
  // Three entries make 6 + 3 * 14 = 48 bytes; this keeps the loop's reads inside the group.
  ASSERT_EQ(group.size(), 6 + count * sizeof(GroupIconEntry));
  const int sizes[] = {16, 32, 64};
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(sizes[i]);
    const auto* entry =
        reinterpret_cast<const GroupIconEntry*>(group.data() + 6 + i * sizeof(GroupIconEntry));
    EXPECT_EQ(entry->width, sizes[i]);
    EXPECT_EQ(entry->height, sizes[i]);
    EXPECT_EQ(entry->bitsPerPixel, 32);
    // The entry holds no pixels, only the id under which its image is stored as a resource of its
    // own.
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
  // The pointer returned leads into info, which must outlive it.
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each DWORD packs two parts: 0x00010002 and 0x00030000 give "1.2.3". The fourth part is not
  // compared.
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
    // Strings are filed under language and code page in hex; a block under another pair would not
    // be found.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + s.name;
    wchar_t* value = nullptr;
    ASSERT_TRUE(
        ::VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        << std::string(query.begin(), query.end());
    EXPECT_EQ(std::wstring(value), s.expected);
  }
}

}  // namespace
}  // namespace tesvindo::test
