#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/Url.h"

namespace velmorta {

// Request parameters, in the order they are sent. Values are sent as text.
using Params = foundation::FormFields;

// Why a request failed: the transport, an HTTP status outside 200-299, a content type the layer
// does not accept, or a body that is not a JSON object.
struct NetworkError {
  enum class Kind { Transport, TimedOut, Status, ContentType, Parse };
  Kind kind = Kind::Transport;
  long status = 0;
  std::string description;
};

// The answer (null for an empty body), the integer of its "success" and its "msg" when that is a
// string.
using SuccessBlock = std::function<void(const foundation::Json& dic, long long success,
                                        const std::optional<std::string>& msg)>;
using FailureBlock = std::function<void(const NetworkError& error)>;

// Reads an answer on the request's worker thread in place of the generic JSON tree (a very large
// answer, such as every station at once). Gives the answer's envelope, the part the completion
// reads as its answer ("msg" at least), or nothing with `error` set when the body is not a JSON
// object. The body string has spare capacity behind its end for a parser's padding. A decoded
// answer may be as large as Settings::httpBodyCap; any other is held to Settings::httpAnswerCap.
using AnswerDecoder =
    std::function<std::optional<foundation::Json>(const std::string& body, std::string& error)>;

}  // namespace velmorta
