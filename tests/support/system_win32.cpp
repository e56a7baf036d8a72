/*
 * Serves the same test requests through the Windows API. Names pass through widePath and
 * narrowPath on their way to and from the wide-character calls. runAndWait combines the quoting,
 * the environment block and the inheritable handles of the helpers into one CreateProcessW call
 * and waits for the child. IdleProcess holds a suspended copy of the test program. Permission
 * bits, SteppedRun and FileSizeLimit have no counterpart here, so their functions report that and
 * do nothing.
 */
#include <windows.h>

#include <atomic>

#include "base/cp932.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/platform_win32.h"
#include "base/utf8.h"
#include "support/system.h"

namespace tesvindo::test {
namespace {

using platform::fromWide;
using platform::kCodePage932;
using platform::kCodePageUtf8;
using platform::narrowPath;
using platform::toWide;
using platform::widePath;

// `argument` quoted for CommandLineToArgvW and the C runtime's parser.
std::wstring quoted(const std::wstring& argument) {
  // Backslashes are counted and written late, because their meaning depends on what follows.
  // Before a quote they are doubled and one more escapes the quote, so a\"b gets three
  // backslashes; before any other character they stay as they are. At the end they are doubled, so
  // that the closing quote is not escaped.
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

// The environment block of this process with `settings` added (or replacing a
// variable of the same name).
std::wstring environmentBlock(const std::vector<std::string>& settings) {
  std::vector<std::wstring> added;
  for (const auto& setting : settings) added.push_back(widePath(setting));
  std::wstring block;
  wchar_t* own = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
    const std::wstring_view text(entry);
    // The search for '=' begins at 1 because Windows keeps entries whose names start with '=',
    // such as "=C:".
    const std::wstring_view name = text.substr(0, text.find(L'=', 1));
    bool replaced = false;
    for (const auto& setting : added) {
      // Names compare without regard to case, and the '=' must follow at once: for the variable
      // PATH, "Path=x" replaces it, but "PATHEXT=x" does not, since its character 4 is 'E'.
      replaced = replaced || (_wcsnicmp(setting.c_str(), name.data(), name.size()) == 0 &&
                              setting.size() > name.size() && setting[name.size()] == L'=');
    }
    if (!replaced) block.append(text).push_back(L'\0');
  }
  ::FreeEnvironmentStringsW(own);
  for (const auto& setting : added) block.append(setting).push_back(L'\0');
  // One more null ends the block, after the null of its last entry.
  block.push_back(L'\0');
  return block;
}

// An empty path opens NUL, which swallows output and reads as empty input. The handle must be
// marked inheritable, or the child could not use it as a standard stream.
HANDLE inheritable(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const std::wstring wide = path.empty() ? std::wstring(L"NUL") : widePath(path);
  return ::CreateFileW(wide.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The screen buffer of the test's console, open for reading too: a console's mode is
// read and set through the handle.
HANDLE inheritableConsole() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

std::filesystem::path fsPath(std::string_view bytes) {
  return std::filesystem::path(widePath(bytes));
}

std::string pathBytes(const std::filesystem::path& path) {
  return narrowPath(path.generic_wstring());
}

std::string currentDirectoryAsSeen(const std::string& dir) {
  std::string shown;
  fromWide(std::filesystem::canonical(fsPath(dir)).generic_wstring(), kCodePageUtf8, shown);
  return slashed(shown) + "/";
}

std::string slashed(std::string_view utf8) {
  std::string text(utf8);
  // Bytewise replacement works in UTF-8, where 0x5C is never part of a longer character. Shift-JIS
  // has it as a trail byte, so slashedSjis takes another way.
  for (char& c : text) c = c == '\\' ? '/' : c;
  return text;
}

std::string slashedSjis(std::string_view sjis) { return normalizeSeparators(sjis, kPosixPaths); }

std::string makeTempDirectory() {
  // Shared by the calls in this process, so each attempt gets a new number; the process id keeps
  // parallel test programs apart. A name left by an earlier run is skipped, while any other error
  // ends the search.
  static std::atomic<unsigned> serial{0};
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) return {};
  std::string base = narrowPath(std::wstring_view(temp, length));
  // Forward slashes throughout: a path joined to one keeps them.
  for (char& c : base) c = c == '\\' ? '/' : c;
  if (base.back() != '/') base += '/';
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string dir = base + "tesvindo-test-" + std::to_string(::GetCurrentProcessId()) +
                            "-" + std::to_string(serial++);
    if (::CreateDirectoryW(widePath(dir).c_str(), nullptr)) return dir + "/";
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

std::string runningExecutable() {
  wchar_t exe[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // A length of MAX_PATH means that the path was cut off, which gives an empty result.
  return length < MAX_PATH ? narrowPath(std::wstring_view(exe, length)) : std::string();
}

// The program is found from the first word of the command line, since no separate name is passed.
// Output files are opened here in the test, so relative paths count from its directory, not from
// spawn.cwd. withoutOverride has no effect.
int runAndWait(const Spawn& spawn) {
  std::wstring command = quoted(widePath(spawn.program));
  for (const auto& argument : spawn.arguments) command += L" " + quoted(widePath(argument));
  std::wstring environment = environmentBlock(spawn.environment);
  const std::wstring cwd = widePath(spawn.cwd);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inheritable("", false);
  startup.hStdOutput = spawn.onConsole ? inheritableConsole() : inheritable(spawn.outPath, true);
  startup.hStdError = spawn.onConsole ? inheritableConsole() : inheritable(spawn.errPath, true);
  PROCESS_INFORMATION process{};
  const BOOL started =
      ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                       environment.data(), cwd.empty() ? nullptr : cwd.c_str(), &startup, &process);
  // The child has its own copies by now. The test's are closed whether or not the start succeeded,
  // so that they do not keep the files open.
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  if (!started) return -1;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  const bool exited = ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return exited ? static_cast<int>(code) : -1;
}

bool permissionBitsBind() { return false; }

bool byteNamesOnDisk() { return false; }

bool underWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  // Wine's ntdll exports this function; that of Windows does not.
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool setMode(const std::string&, unsigned) { return false; }

unsigned modeOf(const std::string&) { return 0; }

bool setReadOnly(const std::string& path, bool readOnly) {
  const std::wstring wide = widePath(path);
  // The present attributes are read first, so that only the read-only one changes.
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  const DWORD changed = readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                 : attributes & ~DWORD{FILE_ATTRIBUTE_READONLY};
  return ::SetFileAttributesW(wide.c_str(), changed) != 0;
}

bool isReadOnly(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(widePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

IdleProcess::IdleProcess() {
  // The test program itself, never let run.
  std::wstring command = quoted(widePath(runningExecutable()));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &process)) {
    return;
  }
  ::CloseHandle(process.hThread);
  // Closing the thread handle does not resume the suspended thread. The process handle is kept, as
  // end needs it and it reserves the id.
  id_ = process.dwProcessId;
  handle_ = process.hProcess;
}

IdleProcess::~IdleProcess() {
  end();
  if (handle_ != nullptr) ::CloseHandle(static_cast<HANDLE>(handle_));
}

void IdleProcess::end() {
  if (handle_ == nullptr || ended_) return;
  ::TerminateProcess(static_cast<HANDLE>(handle_), 1);
  ::WaitForSingleObject(static_cast<HANDLE>(handle_), INFINITE);
  // handle_ stays open until the destructor, so id() remains this process's own after the end.
  ended_ = true;
}

// Stopping a process midway and killing it at a chosen moment is a POSIX test.
bool SteppedRun::supported() { return false; }

// pid_ keeps its -1, so started() is false.
SteppedRun::SteppedRun(const Spawn&) {}

SteppedRun::~SteppedRun() {}

bool SteppedRun::step(int) { return false; }

void SteppedRun::kill() {}

// Windows has no per-process limit on the size of written files.
FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() {}

bool utf8ToCp932(std::string_view utf8, std::string& sjis) {
  std::wstring wide;
  return toWide(utf8, kCodePageUtf8, wide) && fromWide(wide, kCodePage932, sjis);
}

// Decodes character by character, moving on by the length that cp932Char reports. On failure utf8
// holds the characters before the bad one.
bool cp932ToUtf8(std::string_view sjis, std::string& utf8) {
  utf8.clear();
  for (std::size_t k = 0; k < sjis.size();) {
    std::size_t length = 1;
    const char32_t cp = cp932Char(sjis, k, length);
    if (cp == kNoChar) return false;
    appendUtf8(utf8, cp);
    k += length;
  }
  return true;
}

}  // namespace tesvindo::test
