// A typed text to the module's codes: the cost per character of the text box's
// preview, which runs again after every change of the text, so a loaded file
// of the largest size Load takes must stay quick to mark.
#include "text/RomTextMap.h"
#include "text/TextFile.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// A line of German, a line of katakana and a line that the A00 ROM lacks
// almost wholly, repeated to the length given.
QString sample(qsizetype length)
{
    const QString lines = QStringLiteral("Grüße aus Köln, 25°C und ½ € teurer\n"
                                         "ｶﾀｶﾅ カタカナ ガイド 123\n"
                                         "Привет, мир! Ελληνικά 😀\n");
    QString text;
    text.reserve(length + lines.size());
    while (text.size() < length)
        text += lines;
    text.truncate(length);
    return text;
}

void BM_EncodeText(benchmark::State &state)
{
    const QString text = sample(state.range(0));
    const RomTextMap &map = RomTextMap::of(CharacterRom::Variant::A00);
    for (auto _ : state) {
        const RomText encoded = map.encode(text);
        benchmark::DoNotOptimize(encoded.lcdText.size());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}
// A line of the text box, and a file of Load's largest size.
BENCHMARK(BM_EncodeText)->Arg(80)->Arg(MaxTextFileSize)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
