// What the program costs while it sits waiting: the process CPU time of
// `tavelo --port=sim` over 5 s with nothing happening, once start-up is over,
// as a share of one core. Goal: under 1 %.
#include "BenchMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

constexpr int IdleSeconds = 5;

// Nanoseconds on a CPU, summed over the threads of the process.
double cpuNanos(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().split(' ').value(0).toDouble();
    }
    return total;
}

void BM_IdleCpu(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TAVELO_EXECUTABLE), {QStringLiteral("--port=sim")});
        if (!program.waitForStarted()) {
            state.SkipWithError("the program did not start");
            return;
        }
        // Past the start-up and its 210 ms of pauses.
        QThread::sleep(2);
        const double before = cpuNanos(program.processId());
        QThread::sleep(IdleSeconds);
        const double after = cpuNanos(program.processId());
        program.terminate();
        program.waitForFinished();
        state.SetIterationTime(IdleSeconds);
        state.counters["cpu_percent_of_a_core"] = (after - before) / (IdleSeconds * 1e9) * 100;
    }
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

TAVELO_WIDGET_BENCHMARK_MAIN()
