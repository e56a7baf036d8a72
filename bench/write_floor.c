/* The file system's floor for the site benchmark: writes COUNT files of SIZE bytes into
 * DIR, either plainly (create, write, close) or as tesvindo saves exports (a temporary
 * file each, one syncfs, then a rename each into place).
 *   write_floor plain|atomic COUNT SIZE DIR */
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

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: write_floor plain|atomic COUNT SIZE DIR\n");
    return 2;
  }
  const int atomic = strcmp(argv[1], "atomic") == 0;
  const long count = atol(argv[2]);
  const size_t size = (size_t)atol(argv[3]);
  const char* dir = argv[4];
  char* body = malloc(size + 1);
  if (!body) fail("malloc");
  memset(body, 'x', size);
  if (mkdir(dir, 0777) != 0) fail(dir);
  char path[4096], temp[4096];
  for (long i = 0; i < count; ++i) {
    snprintf(path, sizeof path, "%s/p%ld.html", dir, i);
    snprintf(temp, sizeof temp, "%s/.t%ld.tmp", dir, i);
    const int fd = open(atomic ? temp : path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || write(fd, body, size) != (ssize_t)size || close(fd) != 0) fail("write");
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
