#pragma once

#include "backend/kern/Anfrage.h"

#include <string>
#include <string_view>
#include <vector>

// Form bodies and query strings ("a=1&b=2"), and the form in which fields are logged.
namespace Formular {

// The fields in sending order: "+" is a blank, then percent decoding; a part without "="
// is a field with an empty value; empty parts are skipped.
std::vector<TFeld> Zerlegen(std::string_view text);
// Log form: one line "name=value" per field in sending order, name and value each
// percent-encoded (so neither holds "=", "%" or a line break unencoded), lines joined by LF.
std::string FuerProtokoll(const std::vector<TFeld>& felder);

} // namespace Formular
