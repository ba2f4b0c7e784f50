// Escape + frame + convert of the longest line a preset can hold (2,047 bytes), mixed
// Japanese and ASCII: the work the send handler does before the connector call.
#include <benchmark/benchmark.h>

#include "bench/BenchLines.h"
#include "chat/ChatCommand.h"

namespace {

void EscapeFrameConvert(benchmark::State& state) {
    const AnsiString line = MixedLongLine();
    const AnsiString address = "127.0.0.1";
    for (auto _ : state) {
        if (IsBlankChatText(line)) {
            state.SkipWithError("blank");
        }
        const AnsiString command = FrameChatCommand(EscapeChatText(line));
        benchmark::DoNotOptimize(CommandLength(command));
        benchmark::DoNotOptimize(AnsiToWide(command));
        benchmark::DoNotOptimize(AnsiToWide(address));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(EscapeFrameConvert);

}  // namespace
