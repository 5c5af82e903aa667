// Stands in for the main program in the starter's tests: records how it was started in
// "gestartet.txt" beside its own program file and ends. One line each: "ordner=" the working
// folder, "programm=" its own program file, "argumente=" their count, then "argument=" each.

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    char ordner[PATH_MAX] = {};
    char selbst[PATH_MAX] = {};
    if (!getcwd(ordner, sizeof ordner) || readlink("/proc/self/exe", selbst, sizeof selbst - 1) < 0)
        return 1;
    const std::string programm = selbst;
    const std::string ziel = programm.substr(0, programm.rfind('/') + 1) + "gestartet.txt";
    // Written aside and renamed, so that a reader never sees half a record.
    const std::string neu = ziel + ".neu";
    FILE* datei = std::fopen(neu.c_str(), "w");
    if (!datei)
        return 1;
    std::fprintf(datei, "ordner=%s\nprogramm=%s\nargumente=%d\n", ordner, selbst, argc - 1);
    for (int i = 1; i < argc; ++i)
        std::fprintf(datei, "argument=%s\n", argv[i]);
    if (std::fclose(datei) != 0)
        return 1;
    return std::rename(neu.c_str(), ziel.c_str()) == 0 ? 0 : 1;
}
