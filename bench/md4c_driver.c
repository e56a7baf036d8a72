/* Converts one Markdown file to HTML with md4c's md_html and writes it to a file:
 *   md4c_driver IN.md OUT.html
 * The benchmark's md4c peer; tables are on, as the ja2xhtml markup has them. */
#include <md4c-html.h>
#include <stdio.h>
#include <stdlib.h>

static void write_chunk(const MD_CHAR *text, MD_SIZE size, void *out) {
  fwrite(text, 1, size, (FILE *)out);
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s IN.md OUT.html\n", argv[0]);
    return 2;
  }
  FILE *in = fopen(argv[1], "rb");
  if (!in) {
    perror(argv[1]);
    return 1;
  }
  fseek(in, 0, SEEK_END);
  long size = ftell(in);
  fseek(in, 0, SEEK_SET);
  char *text = malloc(size > 0 ? (size_t)size : 1);
  if (!text || fread(text, 1, (size_t)size, in) != (size_t)size) {
    fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  fclose(in);
  FILE *out = fopen(argv[2], "wb");
  if (!out) {
    perror(argv[2]);
    return 1;
  }
  int rc = md_html(text, (MD_SIZE)size, write_chunk, out, MD_FLAG_TABLES, 0);
  free(text);
  if (fclose(out) != 0 || rc != 0) {
    fprintf(stderr, "md4c_driver: conversion or write failed\n");
    return 1;
  }
  return 0;
}
