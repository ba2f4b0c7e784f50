// The connector's half of a send: the command the window hands over (framed, UTF-16) turned
// into the engine's form body, fields to TAB and percent-encoded, for a 2,047-byte line.
// The whole path from program text to form body is measured too.
#include <benchmark/benchmark.h>

#include "bench/BenchLines.h"
#include "chat/ChatCommand.h"
#include "engine/CommandTranslation.h"

namespace {

const std::string kSessionId = "1234567890";

WideString CommandFor(const AnsiString& line) {
    return AnsiToWide(FrameChatCommand(EscapeChatText(line)));
}

void TranslateAndEncode(benchmark::State& state, const AnsiString& line) {
    const WideString command = CommandFor(line);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommandFormBody(kSessionId, command));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK_CAPTURE(TranslateAndEncode, Mixed, MixedLongLine());
BENCHMARK_CAPTURE(TranslateAndEncode, JapaneseOnly, JapaneseLongLine());

void ProgramTextToFormBody(benchmark::State& state, const AnsiString& line) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommandFormBody(kSessionId, CommandFor(line)));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK_CAPTURE(ProgramTextToFormBody, Mixed, MixedLongLine());
BENCHMARK_CAPTURE(ProgramTextToFormBody, JapaneseOnly, JapaneseLongLine());

}  // namespace
