/* The file system's floor for the benchmark's runs.
 *   write_floor plain|atomic COUNT SIZE DIR
 * writes COUNT files of SIZE bytes into DIR, either plainly (create, write, close) or as
 * tesvindo saves exports (a temporary file each, one syncfs, then a rename each into place).
 *   write_floor run LOG1 LOG2 PAGE DIR
 * writes what one run of a single page writes, as tesvindo writes it, into the new folder
 * DIR: a log of LOG1 bytes and then one of LOG2 bytes, each to a temporary file renamed to
 * DIR/tesvindo.log without waiting for the disk, then a page of PAGE bytes to a temporary
 * file in the new folder DIR/out, one syncfs and its rename into place. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void fail(const char* what) {
  perror(what);
  exit(1);
}

static char* filled(size_t size) {
  char* body = malloc(size + 1);
  if (!body) fail("malloc");
  memset(body, 'x', size);
  return body;
}

/* Writes SIZE bytes of BODY to a new file at PATH and leaves it open in *FD when FD is
 * given, else closes it. */
static void write_file(const char* path, const char* body, size_t size, int* fd_out) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fail(path);
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, body + done, size - done);
    if (n <= 0) fail("write");
    done += (size_t)n;
  }
  if (fd_out) {
    *fd_out = fd;
  } else if (close(fd) != 0) {
    fail("close");
  }
}

static int run(size_t log1, size_t log2, size_t page, const char* dir) {
  const size_t most = log1 > log2 ? (log1 > page ? log1 : page) : (log2 > page ? log2 : page);
  char* body = filled(most);
  char log[4096], temp[8192], out[4096], target[8192];
  if (mkdir(dir, 0777) != 0) fail(dir);
  snprintf(log, sizeof log, "%s/tesvindo.log", dir);
  snprintf(temp, sizeof temp, "%s/.log.tmp", dir);
  const size_t logs[2] = {log1, log2};
  for (int k = 0; k < 2; ++k) {
    write_file(temp, body, logs[k], NULL);
    if (rename(temp, log) != 0) fail("rename");
  }
  snprintf(out, sizeof out, "%s/out", dir);
  if (mkdir(out, 0777) != 0) fail(out);
  snprintf(temp, sizeof temp, "%s/.page.tmp", out);
  snprintf(target, sizeof target, "%s/page.html", out);
  int fd = -1;
  write_file(temp, body, page, &fd);
  if (syncfs(fd) != 0) fail("syncfs");
  close(fd);
  if (rename(temp, target) != 0) fail("rename");
  free(body);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 6 && strcmp(argv[1], "run") == 0) {
    return run((size_t)atol(argv[2]), (size_t)atol(argv[3]), (size_t)atol(argv[4]), argv[5]);
  }
  if (argc != 5) {
    fprintf(stderr, "usage: write_floor plain|atomic COUNT SIZE DIR\n"
                    "       write_floor run LOG1 LOG2 PAGE DIR\n");
    return 2;
  }
  const int atomic = strcmp(argv[1], "atomic") == 0;
  const long count = atol(argv[2]);
  const size_t size = (size_t)atol(argv[3]);
  const char* dir = argv[4];
  char* body = filled(size);
  if (mkdir(dir, 0777) != 0) fail(dir);
  char path[4096], temp[4096];
  for (long i = 0; i < count; ++i) {
    snprintf(path, sizeof path, "%s/p%ld.html", dir, i);
    snprintf(temp, sizeof temp, "%s/.t%ld.tmp", dir, i);
    write_file(atomic ? temp : path, body, size, NULL);
  }
  if (atomic) {
    const int fd = open(dir, O_RDONLY | O_DIRECTORY);
    if (fd < 0 || syncfs(fd) != 0) fail("syncfs");
    close(fd);
    for (long i = 0; i < count; ++i) {
      snprintf(path, sizeof path, "%s/p%ld.html", dir, i);
      snprintf(temp, sizeof temp, "%s/.t%ld.tmp", dir, i);
      if (rename(temp, path) != 0) fail("rename");
    }
  }
  free(body);
  return 0;
}
