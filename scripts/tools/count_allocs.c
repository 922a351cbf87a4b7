/* Preloaded into a program to count its heap allocations (malloc, calloc, realloc, and so every
 * operator new). On SIGUSR1 it writes the count so far to the file named by COUNT_ALLOCS_FILE. */
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);

static unsigned long long count;

void* malloc(size_t n) { __atomic_add_fetch(&count, 1, __ATOMIC_RELAXED); return __libc_malloc(n); }
void* calloc(size_t a, size_t b) { __atomic_add_fetch(&count, 1, __ATOMIC_RELAXED); return __libc_calloc(a, b); }
void* realloc(void* p, size_t n) { __atomic_add_fetch(&count, 1, __ATOMIC_RELAXED); return __libc_realloc(p, n); }

static void report(int sig) {
    (void)sig;
    const char* path = getenv("COUNT_ALLOCS_FILE");
    if (!path) return;
    char digits[32];
    int len = 0;
    unsigned long long v = __atomic_load_n(&count, __ATOMIC_RELAXED);
    do { digits[len++] = (char)('0' + v % 10); v /= 10; } while (v);
    char line[34];
    for (int i = 0; i < len; ++i) line[i] = digits[len - 1 - i];
    line[len] = '\n';
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t w = write(fd, line, (size_t)len + 1);
    (void)w;
    close(fd);
}

__attribute__((constructor)) static void install(void) { signal(SIGUSR1, report); }
