// Stands in for the main program in the starter's tests: records how it was started in
// "gestartet.txt" beside its own program file and ends. One line each: "ordner=" the working
// folder, "programm=" its own program file, "argumente=" their count, then "argument=" each,
// then "deskriptor=" each descriptor it holds beyond the standard channels, with what it is.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace {

// Before the program opens anything itself.
std::string geerbteDeskriptoren() {
    std::string liste;
    DIR* ordner = opendir("/proc/self/fd");
    if (!ordner)
        return "deskriptor=unbekannt\n";
    while (const dirent* eintrag = readdir(ordner)) {
        const int fd = std::atoi(eintrag->d_name);
        if (eintrag->d_name[0] == '.' || fd <= 2 || fd == dirfd(ordner))
            continue;
        char ziel[PATH_MAX] = {};
        const std::string pfad = std::string("/proc/self/fd/") + eintrag->d_name;
        if (readlink(pfad.c_str(), ziel, sizeof ziel - 1) < 0)
            ziel[0] = '?';
        liste += "deskriptor=" + std::to_string(fd) + " " + ziel + "\n";
    }
    closedir(ordner);
    return liste;
}

} // namespace

int main(int argc, char** argv) {
    const std::string deskriptoren = geerbteDeskriptoren();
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
    std::fputs(deskriptoren.c_str(), datei);
    if (std::fclose(datei) != 0)
        return 1;
    return std::rename(neu.c_str(), ziel.c_str()) == 0 ? 0 : 1;
}
