// The system interface on Windows. Paths inside the program are byte strings: code page
// 932 bytes, as on the system the program was made for, or UTF-8 bytes for names code
// page 932 cannot write (they come from a UTF-8 definition file or a wide command line).
// They become UTF-16 here, at the call, and nowhere else.

#include "base/platform_win32.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/large_text.h"
#include "base/paths.h"
#include "base/platform.h"

namespace tesvindo::platform {
namespace {

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

std::string withSeparator(std::string dir) {
  if (dir.empty() || (dir.back() != '\\' && dir.back() != '/')) dir += '\\';
  return dir;
}

// Opens `path` with the given access; directories open too (for their identity).
HANDLE openExisting(const std::wstring& path, DWORD access) {
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Paths of MAX_PATH - 12 characters or more (the most CreateDirectoryW takes) reach the
// W functions in their long form, which lifts the limit of 260 whatever the system's
// settings: "\\?\" before a drive, "\\?\UNC\" in place of a share's "\\". The
// system takes a long form literally, so it is made from the full path
// (GetFullPathNameW: absolute, every separator '\', "." and ".." resolved).
std::wstring longForm(std::wstring wide) {
  constexpr std::size_t kShortest = MAX_PATH - 12;
  if (wide.size() < kShortest || wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) {
    return wide;
  }
  const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return wide;
  full.resize(length);
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
  return wide;
}

}  // namespace

bool toWide(std::string_view bytes, unsigned codePage, std::wstring& wide) {
  wide.clear();
  if (bytes.empty()) return true;
  const int size = static_cast<int>(bytes.size());
  const int length =
      ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(),
                               length) == length;
}

bool fromWide(std::wstring_view wide, unsigned codePage, std::string& bytes) {
  bytes.clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  // UTF-8 writes every character; another code page reports one it lacks.
  const bool utf8 = codePage == kCodePageUtf8;
  BOOL lossy = FALSE;
  BOOL* lossyFlag = utf8 ? nullptr : &lossy;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  const int length =
      ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, lossyFlag);
  if (length <= 0 || lossy) return false;
  bytes.resize(static_cast<std::size_t>(length));
  return ::WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr,
                               lossyFlag) == length &&
         !lossy;
}

std::wstring widePath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return {};
  std::wstring wide, part;
  for (const PathPart& piece : pathParts(path)) {
    if (!toWide(piece.bytes, piece.utf8 ? kCodePageUtf8 : kCodePage932, part)) return {};
    wide += part;
  }
  return wide;
}

std::wstring systemPath(std::string_view path) { return longForm(widePath(path)); }

std::string narrowPath(std::wstring_view wide) {
  std::string bytes;
  // A code page 932 name that would read as UTF-8 goes in UTF-8.
  if (fromWide(wide, kCodePage932, bytes)) return cp932Path(bytes);
  fromWide(wide, kCodePageUtf8, bytes);
  return bytes;
}

std::string listedName(std::string_view name) {
  const std::wstring wide = widePath(name);
  return wide.empty() ? std::string(name) : narrowPath(wide);
}

// Windows replaces a link as it replaces a file: links there are the system's own and
// rare in a site's folders.
std::string linkedFile(const std::string& path) { return path; }

FileStatus fileStatus(const std::string& path) {
  FileStatus status;
  const std::wstring wide = systemPath(path);
  if (wide.empty()) return status;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    status.failed = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND &&
                    error != ERROR_INVALID_NAME && error != ERROR_BAD_NETPATH;
    return status;
  }
  status.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Directory : FileKind::Regular;
  status.mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  status.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  const HANDLE file = openExisting(wide, 0);
  if (file != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(file, &info)) {
      status.volume = info.dwVolumeSerialNumber;
      status.id = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
      status.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    }
    // A device (CON, NUL) is no file to read as text.
    if (status.kind == FileKind::Regular && ::GetFileType(file) != FILE_TYPE_DISK) {
      status.kind = FileKind::Other;
    }
    ::CloseHandle(file);
  }
  return status;
}

bool makeDirectory(const std::string& path) {
  const std::wstring wide = systemPath(path);
  return !wide.empty() && ::CreateDirectoryW(wide.c_str(), nullptr) != 0;
}

bool listDirectory(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  std::wstring pattern = systemPath(withSeparator(path));
  if (pattern.empty()) return false;
  pattern += L'*';
  WIN32_FIND_DATAW entry;
  const HANDLE listing = ::FindFirstFileW(pattern.c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return false;
  do {
    names.push_back(narrowPath(entry.cFileName));
  } while (::FindNextFileW(listing, &entry));
  ::FindClose(listing);
  return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const std::wstring wide = systemPath(path);
  if (wide.empty()) return false;
  const HANDLE file = openExisting(wide, GENERIC_READ);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  if (::GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    reserveLargeText(bytes, static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  ::CloseHandle(file);
  if (!ok) bytes.clear();
  return ok;
}

bool canOpenForReading(const std::string& path) {
  const std::wstring wide = systemPath(path);
  if (wide.empty()) return false;
  const HANDLE file = openExisting(wide, GENERIC_READ);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

bool canCreateIn(const std::string& dir) {
  // Windows has no cheap access test for a folder: a file made and removed tells.
  const std::string probe = withSeparator(dir) + ".tesvindo-probe-" + std::to_string(processId());
  const std::wstring wide = systemPath(probe);
  if (wide.empty()) return false;
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

FileHandle createNewFile(const std::string& path, bool& taken) {
  taken = false;
  const std::wstring wide = systemPath(path);
  if (wide.empty()) return kNoFile;
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    return kNoFile;
  }
  return reinterpret_cast<FileHandle>(file);
}

bool writeAll(FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handleOf(file), bytes.data(), chunk, &written, nullptr) || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// Windows files have no permission bits to copy; the replacing file keeps its own
// attributes, as a file saved anew does.
bool copyMode(FileHandle, const FileStatus&) { return true; }

bool closeFile(FileHandle file) { return ::CloseHandle(handleOf(file)) != 0; }

namespace {

// Files held open at most; beyond, the oldest is flushed and closed at once (a process
// has only so many handles, and Wine only as many as its Unix file descriptors).
constexpr std::size_t kMaxHeldOpen = 256;

}  // namespace

// Windows has no call that syncs a whole file system for an ordinary user: every file
// is flushed by itself, at flush or once too many are held.
bool PendingSync::hold(FileHandle file, std::uint64_t volume) {
  if (files_.size() >= kMaxHeldOpen) {
    const FileHandle oldest = files_.front().second;
    files_.erase(files_.begin());
    failed_ = !waitForDisk(oldest) || failed_;
    failed_ = !closeFile(oldest) || failed_;
  }
  files_.emplace_back(volume, file);
  return true;
}

bool waitForDisk(FileHandle file) { return ::FlushFileBuffers(handleOf(file)) != 0; }

// How often, and how long apart, a rename that another process's open handle refuses is
// tried again: about a second in all.
constexpr int kRenameTries = 20;
constexpr DWORD kRenamePauseMs = 50;

bool replaceFile(const std::string& from, const std::string& to) {
  const std::wstring source = systemPath(from), target = systemPath(to);
  if (source.empty() || target.empty()) return false;
  // A target another process holds open for a moment (a second run renaming its own
  // log onto the same file, a virus scanner, an indexer) refuses the rename with a
  // sharing violation or access denied; Windows users expect the write to wait for it.
  // A read-only target refuses for good.
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExW(source.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
      return true;
    }
    const DWORD error = ::GetLastError();
    if (attempt == kRenameTries ||
        (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)) {
      return false;
    }
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
      return false;
    }
    ::Sleep(kRenamePauseMs);
  }
}

bool removeFile(const std::string& path) {
  const std::wstring wide = systemPath(path);
  return !wide.empty() && ::DeleteFileW(wide.c_str()) != 0;
}

std::string workingDirectory() {
  std::wstring dir(MAX_PATH, L'\0');
  DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(dir.size()), dir.data());
  if (length >= dir.size()) {
    dir.resize(length);
    length = ::GetCurrentDirectoryW(static_cast<DWORD>(dir.size()), dir.data());
  }
  if (length == 0 || length >= dir.size()) return "\\";
  dir.resize(length);
  return withSeparator(narrowPath(dir));
}

std::string executableDirectory() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (length == 0) return workingDirectory();
    if (length < exe.size()) {
      exe.resize(length);
      break;
    }
    exe.resize(exe.size() * 2);
  }
  const std::size_t slash = exe.find_last_of(L"\\/");
  return slash == std::wstring::npos ? workingDirectory() : narrowPath(exe.substr(0, slash + 1));
}

std::string userCacheDirectory() {
  const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || local[0] == L'\0') return {};
  return withSeparator(narrowPath(local));
}

const PathRules& systemPathRules() { return kWindowsPaths; }

unsigned long processId() { return ::GetCurrentProcessId(); }

bool processGone(unsigned long pid) {
  if (pid == 0) return false;
  const HANDLE process =
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // No process has that id; a process of another user refuses access instead.
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  // A process that has ended lives on as an object while someone holds a handle to it.
  DWORD code = 0;
  const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

// Large pages need a privilege ordinary users lack; the system's own heap serves.
// The Windows heap keeps large blocks as they are asked for.
void keepTextsOnTheHeap() {}

void releaseFreedMemory() {}

void adviseHugePages(void*, std::size_t) {}

namespace {

// Knuth-Morris-Pratt: linear in the text, for what the quick scan of findBytes leaves.
std::size_t findLinear(std::string_view text, std::string_view pattern) {
  const std::size_t m = pattern.size();
  std::vector<std::size_t> border(m, 0);  // longest proper border of each prefix
  for (std::size_t i = 1, k = 0; i < m; ++i) {
    while (k > 0 && pattern[i] != pattern[k]) k = border[k - 1];
    if (pattern[i] == pattern[k]) ++k;
    border[i] = k;
  }
  for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
    while (k > 0 && text[i] != pattern[k]) k = border[k - 1];
    if (text[i] == pattern[k]) ++k;
    if (k == m) return i + 1 - m;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t findBytes(std::string_view text, std::string_view pattern) {
  // A quick scan first: each place that holds the first byte is compared in place,
  // which needs no table (the callers search for long patterns many times). Once the
  // comparisons have cost as much as the text and the pattern together, as they do on
  // repetitive texts, the rest is searched in linear time.
  const std::size_t m = pattern.size();
  if (m > text.size()) return std::string_view::npos;
  const std::size_t last = text.size() - m;
  std::size_t budget = text.size() + m;
  std::size_t pos = 0;
  while (pos <= last) {
    const void* hit = std::memchr(text.data() + pos, pattern[0], last - pos + 1);
    if (hit == nullptr) return std::string_view::npos;
    pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    std::size_t k = 1;
    while (k < m && text[pos + k] == pattern[k]) ++k;
    if (k == m) return pos;
    if (k > budget) break;
    budget -= k;
    ++pos;
  }
  if (pos > last) return std::string_view::npos;
  const std::size_t rest = findLinear(text.substr(pos), pattern);
  return rest == std::string_view::npos ? rest : pos + rest;
}

std::vector<std::string> programArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
  std::vector<std::string> arguments;
  for (int k = 1; k < count; ++k) arguments.push_back(narrowPath(wide[k]));
  ::LocalFree(wide);
  return arguments;
}

// The buffer of stdout and stderr on a console: larger than the texts the terminal
// front end writes at once, so that each reaches the console whole.
constexpr std::size_t kConsoleBufferBytes = 64 * 1024;

ConsoleState prepareConsole() {
  // Bytes out as they are written: no CR before each LF.
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  // The C runtime writes to a console that has no buffer byte by byte, and the console
  // decodes each write alone: a UTF-8 character so split shows as U+FFFD per byte
  // (Wine's console does so). With a buffer, each text written and flushed reaches the
  // console in one write.
  for (std::FILE* stream : {stdout, stderr}) {
    if (isTerminal(stream)) std::setvbuf(stream, nullptr, _IOFBF, kConsoleBufferBytes);
  }
  ConsoleState state;
  const UINT before = ::GetConsoleOutputCP();  // 0 without a console
  if (before != 0 && before != kCodePageUtf8 && ::SetConsoleOutputCP(kCodePageUtf8)) {
    state.outputCodePage = before;
  }
  // An older console refuses the mode; it then shows plain text (showsEscapes).
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE console = ::GetStdHandle(which);
    DWORD mode = 0;
    if (::GetConsoleMode(console, &mode)) {
      ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
  }
  return state;
}

void restoreConsole(const ConsoleState& state) {
  if (state.outputCodePage != 0) ::SetConsoleOutputCP(state.outputCodePage);
}

bool isTerminal(std::FILE* stream) {
  DWORD mode = 0;
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
  return ::GetConsoleMode(handle, &mode) != 0;
}

bool showsEscapes(std::FILE* stream) {
  DWORD mode = 0;
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
  return ::GetConsoleMode(handle, &mode) != 0 && (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool startedFromTerminal() {
  // A console made for the program alone (Explorer's) holds only it; one shared with a
  // shell holds the shell too. Streams sent elsewhere (a pipe, a file) are no terminal.
  DWORD processes[2];
  return ::GetConsoleProcessList(processes, 2) > 1 && (isTerminal(stdout) || isTerminal(stderr));
}

}  // namespace tesvindo::platform
