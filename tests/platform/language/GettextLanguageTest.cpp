// The choice of language against glibc's own gettext, over generated environments: a
// catalogue of the test's in Japanese and English, and for each environment the language
// gettext finds for it next to the one the program chooses (language_probe).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <random>

namespace {

// A catalogue (.mo) of one message, "English", translated to `translation`.
QByteArray Catalogue(const QByteArray& translation) {
    const QByteArray original = "English";
    const quint32 stringsAt = 7 * 4 + 2 * 2 * 4;  // past the header and the two tables
    const quint32 header[] = {0x950412de, 0, 1, 7 * 4, 7 * 4 + 8, 0, stringsAt};
    const quint32 tables[] = {quint32(original.size()), stringsAt, quint32(translation.size()),
                              stringsAt + quint32(original.size()) + 1};
    QByteArray file;
    for (const quint32 word : header) {
        file.append(reinterpret_cast<const char*>(&word), 4);
    }
    for (const quint32 word : tables) {
        file.append(reinterpret_cast<const char*>(&word), 4);
    }
    return file + original + '\0' + translation + '\0';
}

bool WriteCatalogue(const QDir& folder, const QString& language) {
    const QString messages = language + QStringLiteral("/LC_MESSAGES");
    QFile file(folder.filePath(messages + QStringLiteral("/pallorin-probe.mo")));
    return folder.mkpath(messages) && file.open(QIODevice::WriteOnly) &&
           file.write(Catalogue(language.toLatin1())) > 0;
}

// Names of locales and languages as desktops and players set them: real and missing locales,
// aliases from the system's alias file in any case, the C locale's names, and misspellings.
const char* const kLocales[] = {
    "C",           "POSIX",       "C.UTF-8",     "C.utf8",      "ja_JP.UTF-8", "ja_JP.utf8",
    "ja_JP.eucJP", "ja_JP",       "ja",          "japanese",    "JAPANESE",    "japanese.euc",
    "ja_JP.ujis",  "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "xx_YY.UTF-8", "",
};
const char* const kLanguages[] = {
    "ja", "ja_JP", "ja_JP.UTF-8", "japanese", "Japanese", "japanese.sjis",
    "JA", "ja-JP", "en",          "en_GB",    "de",       "xx",
    "C",  "POSIX", "fr_FR",       "",         "C.UTF-8",  "C.utf8",
};

template <size_t N>
const char* Pick(std::mt19937& random, const char* const (&names)[N]) {
    return names[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

// A variable that is set to one of `names` about two times in three.
void MaybeSet(QStringList& environment, std::mt19937& random, const char* variable,
              const QString& value) {
    if (std::uniform_int_distribution<int>(0, 2)(random) != 0) {
        environment << QString::fromLatin1(variable) + QLatin1Char('=') + value;
    }
}

QStringList GeneratedEnvironment(std::mt19937& random) {
    QStringList languages;
    for (int i = std::uniform_int_distribution<int>(1, 3)(random); i > 0; --i) {
        languages << QString::fromLatin1(Pick(random, kLanguages));
    }
    QStringList environment;
    MaybeSet(environment, random, "LANGUAGE", languages.join(QLatin1Char(':')));
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        MaybeSet(environment, random, variable, QString::fromLatin1(Pick(random, kLocales)));
    }
    if (std::uniform_int_distribution<int>(0, 5)(random) == 0) {
        environment << QString::fromLatin1("LC_CTYPE=") +
                           QString::fromLatin1(Pick(random, kLocales));
    }
    return environment;
}

TEST(GettextLanguage, ProgramChoosesAsGettextDoes) {
    QTemporaryDir catalogues;
    ASSERT_TRUE(catalogues.isValid());
    ASSERT_TRUE(WriteCatalogue(QDir(catalogues.path()), QStringLiteral("ja")));
    ASSERT_TRUE(WriteCatalogue(QDir(catalogues.path()), QStringLiteral("en")));

    // NOLINTNEXTLINE(bugprone-random-generator-seed): the same environments on every run
    std::mt19937 random(30);
    std::vector<QStringList> environments;
    QByteArray input;
    for (int i = 0; i < 1500; ++i) {
        environments.push_back(GeneratedEnvironment(random));
        input += environments.back().join(QLatin1Char('\t')).toLatin1() + '\n';
    }
    QProcess probe;
    probe.start(QStringLiteral(LANGUAGE_PROBE), {catalogues.path()});
    ASSERT_TRUE(probe.waitForStarted());
    probe.write(input);
    probe.closeWriteChannel();
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QList<QByteArray> answers = probe.readAllStandardOutput().split('\n');
    ASSERT_GE(answers.size(), qsizetype(environments.size()));

    int japanese = 0;
    for (size_t i = 0; i < environments.size(); ++i) {
        const QList<QByteArray> chosen = answers[qsizetype(i)].split(' ');
        ASSERT_EQ(chosen.size(), 2) << answers[qsizetype(i)].constData();
        EXPECT_EQ(chosen[1], chosen[0]) << "program (first) and gettext under "
                                        << environments[i].join(QLatin1Char(' ')).toStdString();
        japanese += chosen[0] == "ja";
    }
    // Both outcomes are reached often, or the environments test little.
    EXPECT_GT(japanese, 150);
    EXPECT_LT(japanese, 1350);
}

}  // namespace
