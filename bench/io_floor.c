/* The I/O floor of a listing run: reads the source twice (a count of its lines, then
   every line) and writes each line with CR LF to the listing and to the copy, through
   64 KiB buffers, with read(2), memchr and write(2). No program that reads the file
   twice and writes both outputs can do much less. With --replace each output is written
   to a new file beside it that then takes its place by rename(2), as a run that never
   leaves a half-written file does; on ext4 a rename over an existing file writes the
   new file's data out first, which an in-place truncation does not.
   Usage: io_floor [--replace] SOURCE LISTING COPY */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kBuffer = 64 * 1024 };

struct Out {
  int fd;
  size_t used;
  char bytes[kBuffer];
};

static void Fail(const char* what) {
  perror(what);
  exit(1);
}

static void Flush(struct Out* out) {
  size_t done = 0;
  while (done < out->used) {
    const ssize_t n = write(out->fd, out->bytes + done, out->used - done);
    if (n < 0) Fail("write");
    done += (size_t)n;
  }
  out->used = 0;
}

static void Put(struct Out* out, const char* bytes, size_t size) {
  while (size > 0) {
    if (out->used == kBuffer) Flush(out);
    size_t piece = kBuffer - out->used;
    if (piece > size) piece = size;
    memcpy(out->bytes + out->used, bytes, piece);
    out->used += piece;
    bytes += piece;
    size -= piece;
  }
}

static struct Out listing, copy;
static char in[kBuffer];

/* The name an output is written under: the target, or with --replace a new name beside it. */
static const char* WrittenName(const char* target, int replace, char* room, size_t size) {
  if (!replace) return target;
  if ((size_t)snprintf(room, size, "%s.floor-new", target) >= size) Fail("name too long");
  return room;
}

int main(int argc, char** argv) {
  const int replace = argc == 5 && strcmp(argv[1], "--replace") == 0;
  if (argc != 4 && !replace) {
    fprintf(stderr, "usage: io_floor [--replace] SOURCE LISTING COPY\n");
    return 2;
  }
  if (replace) ++argv;
  char listing_room[4096], copy_room[4096];
  const char* const listing_name = WrittenName(argv[2], replace, listing_room, sizeof listing_room);
  const char* const copy_name = WrittenName(argv[3], replace, copy_room, sizeof copy_room);
  const int source = open(argv[1], O_RDONLY);
  if (source < 0) Fail(argv[1]);
  listing.fd = open(listing_name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  copy.fd = open(copy_name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (listing.fd < 0 || copy.fd < 0) Fail("create");

  /* Pass 1: count the lines. */
  size_t lines = 0;
  ssize_t n;
  while ((n = read(source, in, sizeof in)) > 0) {
    for (const char* p = in; (p = memchr(p, '\n', (size_t)(in + n - p))) != NULL; ++p) ++lines;
  }
  if (n < 0) Fail("read");

  /* Pass 2: every line to both outputs. A line split over two reads is written in two
     pieces, its line end after the second. */
  if (lseek(source, 0, SEEK_SET) != 0) Fail("lseek");
  while ((n = read(source, in, sizeof in)) > 0) {
    const char* at = in;
    const char* const end = in + n;
    for (const char* nl; (nl = memchr(at, '\n', (size_t)(end - at))) != NULL; at = nl + 1) {
      const size_t size = (size_t)(nl - at) - (nl > at && nl[-1] == '\r');
      Put(&listing, at, size);
      Put(&listing, "\r\n", 2);
      Put(&copy, at, size);
      Put(&copy, "\r\n", 2);
    }
    Put(&listing, at, (size_t)(end - at));
    Put(&copy, at, (size_t)(end - at));
  }
  if (n < 0) Fail("read");
  Flush(&listing);
  Flush(&copy);
  close(source);
  if (close(listing.fd) != 0 || close(copy.fd) != 0) Fail("close");
  if (replace && (rename(listing_name, argv[2]) != 0 || rename(copy_name, argv[3]) != 0)) {
    Fail("rename");
  }
  printf("%zu lines\n", lines);
  return 0;
}
