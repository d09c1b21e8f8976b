// The display server's frames on the simulated module at no step delay:
// frames shown a second for the updates a client typically makes, and the
// bytes each update latches against the cells it changes, the least any
// writer could send. The module's clock moves on by 20 us a port write, so it
// is never busy when the next byte comes.
#include "SimulatedModuleRig.h"
#include "server/DisplayProtocol.h"
#include "server/FrameWriter.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

namespace {

constexpr PanelGeometry::DisplayType Module{4, 20};

Frame textFrame(const QStringList &rows)
{
    Frame frame(Module.rows, Module.columns);
    for (int row = 0; row < Module.rows; ++row) {
        const QString text = rows.value(row).leftJustified(Module.columns);
        for (int column = 0; column < Module.columns; ++column)
            frame.at(row, column).character = text[column].unicode();
    }
    return frame;
}

// A bar along the last row, length in dots (5 a cell): full cells from the
// ROM, the partial one a glyph with its stand-in.
Frame barFrame(int length)
{
    Frame frame = textFrame({"Tavelo", "CPU", "Memory", ""});
    for (int column = 0; column < Module.columns && length > 0; ++column, length -= 5) {
        FrameCell &cell = frame.at(3, column);
        if (length >= 5) {
            cell.character = U'█';
            continue;
        }
        cell.glyph.fill(std::uint8_t((0x1F << (5 - length)) & 0x1F));
        cell.hasGlyph = true;
        cell.character = length >= 3 ? U'█' : U' ';
    }
    return frame;
}

// Shows the frames in turn, over and over, after a first show of the first.
void showInTurn(benchmark::State &state, const std::vector<Frame> &frames)
{
    SimulatedModuleRig rig(20);
    rig.link.SetPortBase(0x378);
    rig.link.setDelayMs(1);
    rig.link.display().selectType(Module);
    rig.link.InitializeDisplay(InitVariant::StartUp);
    // The first show clears the module, which stays busy for longer than a
    // few port writes.
    FrameWriter writer(rig.link);
    writer.show(frames.front());
    rig.link.setDelayMs(0);
    const Hd44780 &controller = rig.io.board().controller();
    const std::uint64_t lostBefore = controller.lostCount();

    std::size_t next = 1 % frames.size();
    std::int64_t bytes = 0;
    std::int64_t changed = 0;
    for (auto _ : state) {
        const FrameWriter::Written written = writer.show(frames[next]);
        bytes += written.bytes;
        changed += written.changedCells;
        next = (next + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
    state.counters["changedCells"] =
        benchmark::Counter(double(changed), benchmark::Counter::kAvgIterations);
    state.counters["lost"] = double(controller.lostCount() - lostBefore);
}

// A three-digit number changes on a screen of text.
void BM_NumberChanges(benchmark::State &state)
{
    const QStringList screen{"Tavelo server", "Load", "Up 3 days", "Users 2"};
    std::vector<Frame> frames;
    for (const char *number : {"0.51", "1.62", "2.73"}) {
        QStringList rows = screen;
        rows[1] += QStringLiteral(" ") + QLatin1String(number);
        frames.push_back(textFrame(rows));
    }
    showInTurn(state, frames);
}
BENCHMARK(BM_NumberChanges);

// A bar grows one dot at a time across the row and starts over.
void BM_BarGrows(benchmark::State &state)
{
    std::vector<Frame> frames;
    for (int length = 0; length <= Module.columns * 5; ++length)
        frames.push_back(barFrame(length));
    showInTurn(state, frames);
}
BENCHMARK(BM_BarGrows);

// Every cell changes: one screen of text, then another.
void BM_WholeScreenChanges(benchmark::State &state)
{
    showInTurn(state, {textFrame({"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST",
                                  "01234567890123456789", "klmnopqrstuvwxyzabcd"}),
                       textFrame({"ABCDEFGHIJKLMNOPQRST", "abcdefghijklmnopqrst",
                                  "98765432109876543210", "KLMNOPQRSTUVWXYZABCD"})});
}
BENCHMARK(BM_WholeScreenChanges);

// A client's widget updates through the whole path: the line parsed and
// applied, the shown screen drawn into a frame, the frame on the module. A
// monitor's CPU screen whose two figures change at each update, one of them
// with its bar.
void BM_WidgetUpdates(benchmark::State &state)
{
    SimulatedModuleRig rig(20);
    rig.link.SetPortBase(0x378);
    rig.link.setDelayMs(1);
    rig.link.display().selectType(Module);
    rig.link.InitializeDisplay(InitVariant::StartUp);
    DisplayProtocol protocol(Module);
    protocol.addClient(1, QStringLiteral("127.0.0.1:1"));
    for (const char *line :
         {"hello", "screen_add cpu", "screen_set cpu -heartbeat off", "widget_add cpu title title",
          "widget_set cpu title {CPU LOAD}", "widget_add cpu usr string",
          "widget_add cpu sys string", "widget_add cpu bar hbar", "widget_set cpu bar 1 4 0"})
        protocol.handleLine(1, line);
    protocol.tick();
    FrameWriter writer(rig.link);
    writer.show(protocol.frame());
    rig.link.setDelayMs(0);
    const Hd44780 &controller = rig.io.board().controller();
    const std::uint64_t lostBefore = controller.lostCount();

    int turn = 0;
    std::int64_t bytes = 0;
    std::int64_t changed = 0;
    for (auto _ : state) {
        const int load = (turn * 37) % 100;
        const QByteArray usr =
            "widget_set cpu usr 1 2 {Usr " + QByteArray::number(load).rightJustified(3) + "%}";
        const QByteArray bar = "widget_set cpu bar 1 4 " + QByteArray::number(load);
        protocol.handleLine(1, usr);
        protocol.handleLine(1, bar);
        const FrameWriter::Written written = writer.show(protocol.frame());
        bytes += written.bytes;
        changed += written.changedCells;
        ++turn;
    }
    // Two widgets updated each time.
    state.SetItemsProcessed(2 * state.iterations());
    state.counters["bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
    state.counters["changedCells"] =
        benchmark::Counter(double(changed), benchmark::Counter::kAvgIterations);
    state.counters["lost"] = double(controller.lostCount() - lostBefore);
}
BENCHMARK(BM_WidgetUpdates);

} // namespace

BENCHMARK_MAIN();
