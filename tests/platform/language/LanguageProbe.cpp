// language_probe: for each environment on its standard input, one a line (its variables as
// NAME=VALUE separated by tabs), prints the language glibc's gettext chooses from a catalogue
// folder and the language the program chooses, as "gettext program" ("ja" or "en").
//
//   language_probe CATALOGUE_FOLDER
//
// The folder holds the domain "pallorin-probe" in the languages of the test; its message
// "English" is translated to the language's code. Each environment is tried in a process of
// its own, since gettext keeps what it found for the locale it was first asked in.
#include <libintl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/language/UiLanguage.h"

namespace {

void Answer(const std::string& environment, const char* catalogues) {
    ::clearenv();
    std::istringstream variables(environment);
    std::string variable;
    std::vector<std::string> kept;
    while (std::getline(variables, variable, '\t')) {
        kept.push_back(variable);
    }
    for (std::string& entry : kept) {
        ::putenv(entry.data());
    }
    std::setlocale(LC_ALL, "");
    ::bindtextdomain("pallorin-probe", catalogues);
    ::textdomain("pallorin-probe");
    const std::string byGettext = ::gettext("English");
    const QString byProgram = UiLanguage(LanguageVariables::FromEnvironment(),
                                         [](const QString& language) { return language == "ja"; });
    std::printf("%s %s\n", byGettext == "ja" ? "ja" : "en",
                byProgram.isEmpty() ? "en" : byProgram.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: language_probe CATALOGUE_FOLDER\n");
        return 2;
    }
    std::string environment;
    while (std::getline(std::cin, environment)) {
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            Answer(environment, argv[1]);
            std::fflush(stdout);
            ::_exit(0);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::printf("failed\n");
        }
    }
    return 0;
}
