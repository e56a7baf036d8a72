// Fuzz target: the whole pipeline over a site of up to four files (harness/site_input.h)
// written into an empty directory for each input; harness/site_run.h states what every
// run is checked for. libFuzzer's -timeout bounds the time of a run and -rss_limit_mb
// its memory.
//
// Where a run may write. Definition files name export paths such as "../x" or
// "/etc/x", and loops, includes and imports can assemble such a path from pieces, so
// no look at the input can tell where a run will write. The runs therefore happen on
// a worker thread that the kernel confines (Landlock, harness/confined_worker.h) to
// changing nothing but what lies beneath the run directory, a fresh temporary
// directory of this process: a write anywhere else fails like a write to a read-only
// place, and the run reports it as such. The one other place the worker may write is
// libFuzzer's artifact directory (-artifact_prefix), because libFuzzer saves the
// input of a crash from the thread that crashed; that directory is watched, and a
// run that changes it is reported as a fault. The thread that calls this target, from
// which libFuzzer writes its corpus, is not confined. Reading is not confined either:
// an import may read any file.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "harness/check.h"
#include "harness/confined_worker.h"
#include "harness/dir_watch.h"
#include "harness/site_run.h"

namespace {

using namespace tesvindo::fuzz;

// Inputs beyond this size are not run: some sites of a few kilobytes already expand to
// the pipeline's bound on the working text, and larger ones only spend time there.
constexpr std::size_t kMaxInput = 4096;

struct Sandbox {
  std::string dir;  // the run directory, absolute, ending in '/'
  std::unique_ptr<DirWatch> artifacts;
  std::unique_ptr<ConfinedWorker> worker;
};

Sandbox* sandbox = nullptr;

// The directory libFuzzer saves artifacts in, as the command line names it; empty when
// it names none.
std::string artifactDir(int argc, char** argv) {
  std::string dir;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    for (const std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (arg.substr(0, flag.size()) != flag) continue;
      const std::string_view path = arg.substr(flag.size());
      const std::size_t slash = path.rfind('/');
      dir = slash == std::string_view::npos ? "." : std::string(path.substr(0, slash + 1));
    }
  }
  if (dir.empty()) return dir;
  std::error_code error;
  const auto real = std::filesystem::canonical(dir, error);
  if (error) {
    std::fprintf(stderr, "pipeline_fuzz: no artifact directory %s\n", dir.c_str());
    std::_Exit(2);
  }
  return real.string();
}

// A new directory for the runs: under TESVINDO_FUZZ_TMPDIR, else /dev/shm (the pipeline
// waits for the disk after its exports, which costs nothing in memory), else TMPDIR or /tmp.
std::string makeRunDir() {
  std::string base = "/tmp";
  if (const char* tmp = std::getenv("TMPDIR")) base = tmp;
  if (::access("/dev/shm", W_OK | X_OK) == 0) base = "/dev/shm";
  if (const char* chosen = std::getenv("TESVINDO_FUZZ_TMPDIR")) base = chosen;
  std::string dir = base + "/tesvindo-pipeline-XXXXXX";
  if (::mkdtemp(dir.data()) == nullptr) {
    std::perror(("pipeline_fuzz: cannot make " + dir).c_str());
    std::_Exit(2);
  }
  return std::filesystem::canonical(dir).string() + "/";
}

void removeRunDir() {
  std::error_code ignored;
  std::filesystem::remove_all(sandbox->dir, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  sandbox = new Sandbox{makeRunDir(), nullptr, nullptr};
  std::atexit(removeRunDir);
  std::vector<std::string> writable = {sandbox->dir};
  if (const std::string artifacts = artifactDir(*argc, *argv); !artifacts.empty()) {
    sandbox->artifacts = std::make_unique<DirWatch>(artifacts);
    writable.push_back(artifacts);
  } else {
    std::fprintf(stderr,
                 "pipeline_fuzz: without -artifact_prefix=DIR/ a crash inside a run leaves no "
                 "reproducer file\n");
  }
  sandbox->worker = std::make_unique<ConfinedWorker>(writable);
  std::fprintf(stderr, "pipeline_fuzz: runs in %s\n", sandbox->dir.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (sandbox->artifacts) sandbox->artifacts->changed();  // libFuzzer's own writes
  sandbox->worker->run([&] { runSiteChecked(sandbox->dir, input); });
  if (sandbox->artifacts) {
    fuzzCheck(!sandbox->artifacts->changed(),
              "a run changed the artifact directory, outside its run directory");
  }
  return 0;
}
