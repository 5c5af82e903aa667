/*
 * Reads the backend's command line into TStartoptionen, turning every malformed, unknown or
 * missing option into an EBackendFehler with a German message. Lesen walks argv once. The single
 * flag without a value is handled first, and every other option takes the next argument and hands
 * it to a small checker for its kind. After the loop the required options are checked and the
 * pairing of program file and version is enforced. A repeated option overwrites the earlier value,
 * except --zugang, which appends.
 */
#include "backend/kern/Startoptionen.h"

#include "backend/kern/BackendFehler.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// from_chars plus the end check demand that the whole text be digits, so "443 " or "+443" fails.
// The range is 0 to 65535, with 0 allowed for any free port.
int PortLesen(std::string_view text) {
    int port = -1;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (fehler != std::errc() || ende != text.data() + text.size() || port < 0 || port > 65535)
        throw EBackendFehler("--port erwartet eine Zahl von 0 bis 65535");
    return port;
}

// Only the exact texts "," and "." pass, so front() never sees an empty view.
char DezimalLesen(std::string_view text) {
    if (text != "," && text != ".")
        throw EBackendFehler("--dezimal erwartet \",\" oder \".\"");
    return text.front();
}

// Uses the same whole-text rule as PortLesen, with bounds per option, and the message names the
// option and its range, e.g. "--grossprojekt erwartet eine Zahl von 1 bis 100000".
long long AnzahlLesen(std::string_view text, const char* option, long long kleinste,
                      long long groesste) {
    long long anzahl = -1;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), anzahl);
    if (fehler != std::errc() || ende != text.data() + text.size() || anzahl < kleinste ||
        anzahl > groesste)
        throw EBackendFehler(std::string(option) + " erwartet eine Zahl von " +
                             std::to_string(kleinste) + " bis " + std::to_string(groesste));
    return anzahl;
}

// Needs at least one ASCII letter and no byte below 0x20. Bytes above 0x7F count as neither, so a
// text of only such bytes and digits fails for want of a letter.
std::string KennungLesen(std::string_view text) {
    const bool buchstabe = std::any_of(text.begin(), text.end(), [](char zeichen) {
        return (zeichen >= 'A' && zeichen <= 'Z') || (zeichen >= 'a' && zeichen <= 'z');
    });
    const bool steuerzeichen = std::any_of(text.begin(), text.end(), [](char zeichen) {
        return static_cast<unsigned char>(zeichen) < 0x20;
    });
    if (!buchstabe || steuerzeichen)
        throw EBackendFehler(
            "--testprojekte erwartet eine Bearbeiterkennung mit Buchstaben, ohne Steuerzeichen");
    return std::string(text);
}

TZugang ZugangLesen(std::string_view text) {
    // Splits at the first '=', so "1001=a=b" gives Nummer "1001" and Passwort "a=b". A leading '='
    // (empty number) or no '=' at all is refused.
    const std::size_t gleich = text.find('=');
    if (gleich == 0 || gleich == std::string_view::npos)
        throw EBackendFehler("--zugang erwartet NUMMER=PASSWORT");
    TZugang zugang{std::string(text.substr(0, gleich)), std::string(text.substr(gleich + 1))};
    for (const char zeichen : zugang.Nummer + zugang.Passwort) {
        if (static_cast<unsigned char>(zeichen) < 0x20)
            throw EBackendFehler("--zugang ohne Steuerzeichen");
    }
    // A ':' is refused in the number but allowed in the password.
    if (zugang.Nummer.find(':') != std::string::npos || zugang.Passwort.empty())
        throw EBackendFehler("--zugang: Nummer ohne \":\", Passwort nicht leer");
    return zugang;
}

void Pflicht(bool gegeben, const char* option) {
    if (!gegeben)
        throw EBackendFehler(std::string("Option ") + option + " fehlt");
}

} // namespace

TStartoptionen TStartoptionen::Lesen(int argc, char** argv) {
    TStartoptionen optionen;
    // i moves on twice for options with a value: once here and once through argv[++i].
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--xml-einrueckung") {
            optionen.XmlEinrueckung = true;
            continue;
        }
        // A valued option in last place and an unknown flag in last place both end up here, which
        // is why the message names both cases.
        if (i + 1 >= argc)
            throw EBackendFehler("Option " + std::string(name) + " ohne Wert oder unbekannt");
        const std::string_view wert = argv[++i];
        if (name == "--port")
            optionen.Port = PortLesen(wert);
        else if (name == "--daten")
            optionen.Daten = wert;
        else if (name == "--zertifikat")
            optionen.Zertifikat = wert;
        else if (name == "--schluessel")
            optionen.Schluessel = wert;
        else if (name == "--dezimal")
            optionen.Dezimal = DezimalLesen(wert);
        else if (name == "--szenario")
            optionen.Szenario = wert;
        else if (name == "--zugang")
            optionen.Zugaenge.push_back(ZugangLesen(wert));
        else if (name == "--massendaten")
            optionen.Demo.Massendaten = AnzahlLesen(wert, "--massendaten", 0, 10'000'000);
        else if (name == "--grossprojekt")
            optionen.Demo.Grossprojekt = AnzahlLesen(wert, "--grossprojekt", 1, 100'000);
        else if (name == "--testprojekte")
            optionen.Demo.Testkennung = KennungLesen(wert);
        else if (name == "--artikelmasse")
            optionen.Artikelmasse = AnzahlLesen(wert, "--artikelmasse", 0, 10'000'000);
        else if (name == "--programmdatei")
            optionen.Programmdatei = wert;
        else if (name == "--programmversion")
            optionen.Programmversion = AnzahlLesen(wert, "--programmversion", 0, 2147483647);
        else
            throw EBackendFehler("Unbekannte Option " + std::string(name));
    }
    // Port stays -1 unless --port was given, because PortLesen never returns a negative value.
    Pflicht(optionen.Port >= 0, "--port");
    Pflicht(!optionen.Daten.empty(), "--daten");
    Pflicht(!optionen.Zertifikat.empty(), "--zertifikat");
    Pflicht(!optionen.Schluessel.empty(), "--schluessel");
    // Either both are absent (empty file, version -1) or both are given. The lower bound 0 in
    // AnzahlLesen keeps a given version from ever looking absent.
    if (optionen.Programmdatei.empty() != (optionen.Programmversion < 0))
        throw EBackendFehler("--programmdatei und --programmversion nur zusammen");
    return optionen;
}
