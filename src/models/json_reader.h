#pragma once

#include "models/json.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace json {

/**
 * The deepest nesting of arrays and objects that any document may have. Real answers and stored
 * values nest a handful of levels; the limit keeps every recursive walk over a parsed value (the
 * text form, the serialiser) far from the end of the stack.
 */
inline constexpr int maxDepth = 64;

/**
 * The one JSON reader of the application: every controller answer, stored value and share code is
 * parsed here (json::parse is this reader without the exception). Throws FormatException for
 * malformed text and for documents nested deeper than maxDepth.
 */
Json read(std::string_view utf8);
Json read(const QByteArray &utf8);
Json read(const QString &text);

} // namespace json
