// Reading the twelve presets (TIniFile and ReadFunctionKeyText, as LoadFunctionKeys does) from
// settings files of every size, the huge ones included, with the peak memory the process
// reached. The files are made once in a temporary folder.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/IniFile.h"
#include "presets/DefaultFunctionKeyTexts.h"
#include "presets/FunctionKeySettings.h"

namespace {

const QByteArray kHeader = "[FunctionKeyDefine]\nF1=first\n";

// Created on first use and removed with everything in it when the process exits normally, so all
// cases share one folder.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// Google Benchmark may call a case several times while it settles the iteration count; `fill` runs
// only when the file does not exist yet, so later calls reuse it.
QByteArray MakeFile(const char* name, const std::function<void(QFile&)>& fill) {
    const QString path = Folder().filePath(QLatin1String(name));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        fill(file);
    }
    return QFile::encodeName(path);
}

// The settings object is built inside the loop, so opening and parsing are timed along with the
// twelve lookups; making the file happens before the loop and is not.
void ReadPresets(benchmark::State& state, const QByteArray& path) {
    for (auto _ : state) {
        const TIniFile settings(path);
        for (int i = 0; i < FunctionKeyCount; ++i) {
            benchmark::DoNotOptimize(ReadFunctionKeyText(settings, i));
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, as the high-water mark of the whole process, so a case also
    // shows any higher peak left by an earlier one.
    state.counters["peak_RSS_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void UsualFile(benchmark::State& state) {
    ReadPresets(state, MakeFile("usual.INI", [](QFile& file) {
                    for (int i = 1; i <= 12; ++i) {
                        file.write("F" + QByteArray::number(i) + "=" +
                                   QStringLiteral("よろしくおねがいします。").toUtf8() + "\n");
                    }
                }));
}

void File100MB(benchmark::State& state) {
    ReadPresets(state, MakeFile("100MB.INI", [](QFile& file) {
                    file.write(kHeader);
                    const QByteArray line = "F2=a line among a million\n";
                    // Each pass adds 26 * 4096 = 106,496 bytes, so the file ends less than one
                    // such block past 100,000,000.
                    while (file.size() < 100'000'000) {
                        file.write(line.repeated(4096));
                    }
                }));
}

void SingleLine10MB(benchmark::State& state) {
    ReadPresets(state, MakeFile("10MB-line.INI", [](QFile& file) {
                    file.write(kHeader + "F2=");
                    for (int i = 0; i < 10; ++i) {
                        file.write(QByteArray(1'000'000, 'a'));  // in pieces: peak memory counts
                    }
                }));
}

void Sparse4GB(benchmark::State& state) {
    ReadPresets(state, MakeFile("4GB-sparse.INI", [](QFile& file) {
                    file.write(kHeader);
                    // Extends the file without writing data: the rest is a hole that reads as
                    // zeros. The LL matters, as 4 << 30 overflows an int.
                    file.resize(4LL << 30);
                }));
}

void DevZero(benchmark::State& state) {
    // /dev/zero never reaches end of file, so this case ends only if the reader limits or refuses
    // it.
    const QByteArray path = QFile::encodeName(Folder().filePath("dev-zero.INI"));
    ::symlink("/dev/zero", path.constData());
    ReadPresets(state, path);
}

void Fifo(benchmark::State& state) {
    // Nothing opens the writing end, so a plain blocking open for reading would wait here forever.
    const QByteArray path = QFile::encodeName(Folder().filePath("fifo.INI"));
    ::mkfifo(path.constData(), 0644);
    ReadPresets(state, path);
}

// Peak memory only grows: the small cases go first.
BENCHMARK(UsualFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(DevZero)->Unit(benchmark::kMicrosecond);
BENCHMARK(Fifo)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sparse4GB)->Unit(benchmark::kMicrosecond);
BENCHMARK(SingleLine10MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(File100MB)->Unit(benchmark::kMicrosecond);

}  // namespace
