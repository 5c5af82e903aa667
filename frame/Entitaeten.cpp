/*
 * Each conversion passes its text through ersetzen, which applies a fixed list of replacement
 * pairs one after another, every step working on the output of the step before; the order of the
 * pairs therefore decides the result.
 */
#include "frame/Entitaeten.h"

#include <initializer_list>
#include <utility>

namespace {

using Schritt = std::pair<const char16_t*, const char16_t*>;

QString ersetzen(QString text, std::initializer_list<Schritt> schritte) {
    for (const Schritt& schritt : schritte)
        text.replace(QString::fromUtf16(schritt.first), QString::fromUtf16(schritt.second));
    return text;
}

} // namespace

// Example: "a<b" followed by CR LF becomes "a&lt;b&lt;br&gt;"; a lone LF is not in the list and
// stays as it is.
QString EncodeEntities(const QString& text) {
    // The ampersand goes first, so the ampersands of the later steps stay as they are.
    return ersetzen(text, {{u"&", u"&amp;"},
                           {u"\r\n", u"&lt;br&gt;"},
                           {u"\u20AC", u"&euro;"},
                           {u"\"", u"&quot;"},
                           {u"'", u"&apos;"},
                           {u"<", u"&lt;"},
                           {u">", u"&gt;"}});
}

QString DecodeEntities(const QString& text) {
    // "&lt;br&gt;" is replaced before "&lt;", so it turns into a CR LF break and never into a
    // literal "<br>".
    return ersetzen(text, {{u"<br>", u"\r\n"},
                           {u"&lt;br&gt;", u"\r\n"},
                           {u"&euro;", u"\u20AC"},
                           {u"&quot;", u"\""},
                           {u"&amp;", u"&"},
                           {u"&apos;", u"'"},
                           {u"&lt;", u"<"},
                           {u"&gt;", u">"},
                           {u"&#36;", u"$"}});
}

QString DecodeEntitiesOneLine(const QString& text) {
    // Quotes, angle brackets and "&#36;" are deliberately left encoded here.
    return ersetzen(text, {{u"\n", u" "},
                           {u"\r", u""},
                           {u"<br>", u" "},
                           {u"&euro;", u"\u20AC"},
                           {u"&lt;br&gt;", u" "},
                           {u"&apos;", u"'"},
                           {u"&amp;", u"&"}});
}
