/*
 * Reads a request body under limits and turns a form body into fields. Lesen checks the encoding
 * and the announced length, collects the chunks while counting them against Hoechstens, marks the
 * body as consumed and parses it. Ganz then tells the server whether unread body bytes are still
 * on the connection.
 */
#include "backend/kern/Anfrageinhalt.h"

#include "backend/kern/BackendFehler.h"
#include "backend/kern/Formular.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

bool IstFormular(const httplib::Request& request) {
    std::string typ = request.get_header_value("Content-Type");
    for (auto& zeichen : typ)
        zeichen = static_cast<char>(std::tolower(static_cast<unsigned char>(zeichen)));
    // Compares only the start, so "application/x-www-form-urlencoded; charset=UTF-8" counts as a
    // form.
    return typ.rfind("application/x-www-form-urlencoded", 0) == 0;
}

// The announced length; throws for one that is no decimal number or above the limit.
void LaengePruefen(const httplib::Request& request) {
    // Without the header (a chunked body) the limit is enforced while reading instead.
    if (!request.has_header("Content-Length"))
        return;
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t laenge = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), laenge);
    // A number too large for 64 bits becomes the maximum, so a length like
    // "99999999999999999999999" is answered 413 rather than 400; "12a" or "-1" give 400.
    if (fehler == std::errc::result_out_of_range)
        laenge = UINT64_MAX;
    else if (fehler != std::errc() || ende != text.data() + text.size())
        throw EUnannehmbar(400, "Die Länge der Anfrage ist ungültig.");
    if (laenge > TAnfrageinhalt::Hoechstens)
        throw EUnannehmbar(413, "Die Anfrage ist zu groß.");
}

} // namespace

TAnfrageinhalt::TAnfrageinhalt(const httplib::Request& request, const httplib::ContentReader* leser)
    : request(request)
    , leser(leser) {}

void TAnfrageinhalt::Lesen(TAnfrage& anfrage) {
    // Only one read takes place: the content reader cannot deliver the body a second time.
    if (!leser || ganz)
        return;
    if (request.has_header("Content-Encoding"))
        throw EUnannehmbar(415, "Kodierte Anfragen werden nicht angenommen.");
    LaengePruefen(request);
    std::string body;
    bool zuGross = false;
    const bool ok = (*leser)([&](const char* daten, std::size_t laenge) {
        // Written as a subtraction so that a huge chunk cannot overflow the sum; body.size() never
        // exceeds Hoechstens, so the subtraction cannot go below zero.
        zuGross = laenge > Hoechstens - body.size();
        if (!zuGross)
            body.append(daten, laenge);
        return !zuGross;
    });
    // Checked before `ok`, because stopping the reader also makes it report failure.
    if (zuGross)
        throw EUnannehmbar(413, "Die Anfrage ist zu groß.");
    if (!ok)
        throw EUnannehmbar(400, "Die Anfrage kam nicht vollständig an.");
    // Set before parsing, so that when Zerlegen throws, the connection still counts as fully read;
    // a body that is not a form is read and dropped.
    ganz = true;
    if (IstFormular(request))
        anfrage.Formularfelder = Formular::Zerlegen(body);
    // Rebuilt because the index made from the query fields alone knows nothing of the form fields.
    anfrage.Indexieren();
}

bool TAnfrageinhalt::Ganz() const {
    if (ganz)
        return true;
    const std::string laenge = request.get_header_value("Content-Length");
    // A chunked body or a nonzero length that was not read means bytes remain on the connection.
    return !request.has_header("Transfer-Encoding") && (laenge.empty() || laenge == "0");
}
