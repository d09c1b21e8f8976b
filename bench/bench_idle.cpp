// What the program costs while it sits waiting: the process CPU time of
// `tavelo --port=sim` over 5 s with nothing happening, once start-up is over,
// as a share of one core (goal: under 1 %), and its resident memory against a
// bare Qt window's, both started the same way in the same run (goal: at most
// 1.3 times). A main window with a menu and one line of text is measured in
// the same run too: what any window that draws text costs before its program
// adds anything.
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

// Kibibytes resident, from the kernel's account of the process.
double residentKib(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

bool start(QProcess &program, const QString &executable, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(executable, arguments);
    return program.waitForStarted();
}

void BM_IdleCpu(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess program;
        if (!start(program, QStringLiteral(TAVELO_EXECUTABLE), {QStringLiteral("--port=sim")})) {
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

void BM_IdleMemory(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess program;
        QProcess bare;
        QProcess text;
        if (!start(program, QStringLiteral(TAVELO_EXECUTABLE), {QStringLiteral("--port=sim")}) ||
            !start(bare, QStringLiteral(TAVELO_BARE_WINDOW), {}) ||
            !start(text, QStringLiteral(TAVELO_BARE_WINDOW), {QStringLiteral("--text")})) {
            state.SkipWithError("a program did not start");
            return;
        }
        QThread::sleep(3);
        const double programKib = residentKib(program.processId());
        const double bareKib = residentKib(bare.processId());
        const double textKib = residentKib(text.processId());
        for (QProcess *p : {&program, &bare, &text}) {
            p->terminate();
            p->waitForFinished();
        }
        state.counters["program_kib"] = programKib;
        state.counters["bare_window_kib"] = bareKib;
        state.counters["ratio"] = bareKib > 0 ? programKib / bareKib : 0;
        state.counters["text_window_kib"] = textKib;
        state.counters["text_window_ratio"] = bareKib > 0 ? textKib / bareKib : 0;
        state.counters["ratio_to_text_window"] = textKib > 0 ? programKib / textKib : 0;
    }
}
BENCHMARK(BM_IdleMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

TAVELO_WIDGET_BENCHMARK_MAIN()
