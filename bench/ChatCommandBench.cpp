// Escape + frame + convert of the longest line a preset can hold (2,047 bytes), mixed
// Japanese and ASCII: the work the send handler does before the connector call.
#include <benchmark/benchmark.h>

#include "chat/ChatCommand.h"

namespace {

AnsiString MixedLine() {
    const AnsiString piece = "gg;\x97\xb9\x89\xf0\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42 ok";
    AnsiString line;
    while (line.size() + piece.size() <= 2047) {
        line += piece;
    }
    line.append(2047 - line.size(), 'x');
    return line;
}

void EscapeFrameConvert(benchmark::State& state) {
    const AnsiString line = MixedLine();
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
