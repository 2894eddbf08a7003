// Loaded with LD_PRELOAD into a Qt program by startup_bench.sh. At the first turn of the
// application's event loop it appends a line to the file STARTUP_BENCH_OUT and quits the
// application: the milliseconds since STARTUP_BENCH_T0 (wall-clock seconds as bash's
// EPOCHREALTIME gives them) and the processor milliseconds the process has used (all its threads,
// user and system). A modal box open at that turn (an error at start-up) is written as "modal".
#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

// Microseconds of a "seconds.fraction" text; the fraction may follow a comma (the user's locale).
long long ParseMicroseconds(const char* text)
{
    long long seconds = 0, fraction = 0, scale = 1000000;
    for (; *text >= '0' && *text <= '9'; ++text)
        seconds = seconds * 10 + (*text - '0');
    if (*text == '.' || *text == ',')
        for (++text; *text >= '0' && *text <= '9'; ++text)
            if (scale > 1)
                fraction = fraction * 10 + (*text - '0'), scale /= 10;
    return seconds * 1000000 + fraction * scale;
}

long long Microseconds(const timeval& time) { return (long long)time.tv_sec * 1000000 + time.tv_usec; }

long long NowMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

void AtFirstTurn()
{
    // Events handled before the loop runs (a processEvents of the program's own) are no turn of it.
    if (QThread::currentThread()->loopLevel() == 0) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), AtFirstTurn, Qt::QueuedConnection);
        return;
    }
    const char* start = std::getenv("STARTUP_BENCH_T0");
    const long long elapsed = NowMicroseconds() - ParseMicroseconds(start ? start : "0");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long processor = Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime);
    if (const char* out = std::getenv("STARTUP_BENCH_OUT")) {
        if (FILE* file = std::fopen(out, "a")) {
            if (QApplication::activeModalWidget())
                std::fprintf(file, "modal\n");
            else
                std::fprintf(file, "%lld.%03lld %lld.%03lld\n", elapsed / 1000, elapsed % 1000, processor / 1000,
                             processor % 1000);
            std::fclose(file);
        }
    }
    QCoreApplication::exit(0);
}

// Runs inside the application object's constructor: the call waits for the first event-loop turn.
void Arm() { QMetaObject::invokeMethod(QCoreApplication::instance(), AtFirstTurn, Qt::QueuedConnection); }

__attribute__((constructor)) void Install() { qAddPreRoutine(Arm); }

}  // namespace
