/* Runs one command as a child and prints what it took, for the process
 * benchmark's driver: "wall_s user_s sys_s peak_kib status pid minor_faults
 * major_faults" on one line of standard output.
 *
 * Usage: processbench-run [--stdout FILE] [--ld-debug PREFIX] -- COMMAND [ARG ...]
 *
 * The times cover the child from just before its fork to just after it was
 * reaped. The peak is the kernel's high-water mark of the child's resident
 * memory, which starts from this program's own at the fork: kept small
 * here, it is the floor of every figure (a python parent would lift that
 * floor to its own ten-odd MiB). The page faults are the child's own, from
 * the fork on (the exec's mapping of the program among them). The child's
 * standard input is /dev/null,
 * its standard output FILE (else /dev/null) and its standard error
 * /dev/null. --ld-debug has the dynamic loader of the child alone write
 * its files and statistics to PREFIX.PID.
 */
#define _GNU_SOURCE

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Seconds(const struct timespec* from, const struct timespec* to)
{
    return (double)(to->tv_sec - from->tv_sec) + (double)(to->tv_nsec - from->tv_nsec) / 1e9;
}

static double TimevalSeconds(const struct timeval* value)
{
    return (double)value->tv_sec + (double)value->tv_usec / 1e6;
}

static int Usage(void)
{
    fputs("usage: processbench-run [--stdout FILE] [--ld-debug PREFIX] -- COMMAND [ARG ...]\n", stderr);
    return 2;
}

/* In the child: the streams, the loader's variables, then the command.
 * Exits 127 when the command cannot be started. */
static void StartChild(char** command, const char* outputPath, const char* ldDebugPrefix)
{
    const int input = open("/dev/null", O_RDONLY);
    const int output = outputPath != NULL ? open(outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                          : open("/dev/null", O_WRONLY);
    const int errors = open("/dev/null", O_WRONLY);
    if (input < 0 || output < 0 || errors < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(errors, 2) < 0) {
        _exit(127);
    }
    if (ldDebugPrefix != NULL) {
        setenv("LD_DEBUG", "files,statistics", 1);
        setenv("LD_DEBUG_OUTPUT", ldDebugPrefix, 1);
    }
    execvp(command[0], command);
    _exit(127);
}

int main(int argc, char** argv)
{
    const char* outputPath = NULL;
    const char* ldDebugPrefix = NULL;
    int at = 1;
    for (; at < argc && strcmp(argv[at], "--") != 0; ++at) {
        if (strcmp(argv[at], "--stdout") == 0 && at + 1 < argc) {
            outputPath = argv[++at];
        } else if (strcmp(argv[at], "--ld-debug") == 0 && at + 1 < argc) {
            ldDebugPrefix = argv[++at];
        } else {
            return Usage();
        }
    }
    if (at + 1 >= argc) {
        return Usage();
    }
    char** command = argv + at + 1;

    struct timespec started;
    clock_gettime(CLOCK_MONOTONIC, &started);
    const pid_t child = fork();
    if (child < 0) {
        perror("processbench-run: fork");
        return 1;
    }
    if (child == 0) {
        StartChild(command, outputPath, ldDebugPrefix);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child) {
        perror("processbench-run: wait4");
        return 1;
    }
    struct timespec ended;
    clock_gettime(CLOCK_MONOTONIC, &ended);

    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    printf("%.6f %.6f %.6f %ld %d %ld %ld %ld\n", Seconds(&started, &ended), TimevalSeconds(&usage.ru_utime),
           TimevalSeconds(&usage.ru_stime), usage.ru_maxrss, code, (long)child, usage.ru_minflt, usage.ru_majflt);
    return 0;
}
