#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorta::standin {

// The decoded fields of one form-encoded request. Every read is checked: a missing field, an
// empty one where a value is needed or a number that does not parse comes back as nothing.
class Form {
 public:
  explicit Form(std::multimap<std::string, std::string> fields);

  std::optional<std::string> text(std::string_view key) const;
  std::optional<std::string> required(std::string_view key) const;  // present and not empty
  std::optional<std::int64_t> integer(std::string_view key) const;
  std::optional<double> number(std::string_view key) const;

 private:
  std::multimap<std::string, std::string, std::less<>> fields_;
};

// The answer envelope: "msg" is "success" and "success" is 1 when the request was carried out;
// otherwise "msg" is a code word or a readable Chinese text and "success" is 0.
nlohmann::json success(nlohmann::json payload = nlohmann::json::object());
nlohmann::json refusal(std::string_view msg, nlohmann::json payload = nlohmann::json::object());

inline constexpr std::string_view kMissingFields = "参数不完整";
inline constexpr std::string_view kUnknownUser = "用户不存在";

bool isMobileNumber(std::string_view phone);
bool isPayPassword(std::string_view password);

// What a route answers: a JSON answer, or a body serialised ahead of time (a very large answer
// that is mostly the same each time) with the "msg" it carries, for the log.
struct Reply {
  // Not explicit: most routes return their JSON answer as it is.
  Reply(nlohmann::json answer) : answer(std::move(answer)) {}
  Reply(std::string body, std::string msg)
      : answer({{"msg", std::move(msg)}}), body(std::move(body)) {}

  nlohmann::json answer;
  std::string body;  // when not empty, sent as it is in place of `answer`
};

using Route = std::function<Reply(const Form&)>;
using RouteTable = std::vector<std::pair<std::string, Route>>;

// Adds a group's paths to `routes`, each answered by a member function of `api`.
template <class Api>
void addHandlers(
    RouteTable& routes, Api& api,
    std::initializer_list<std::pair<const char*, nlohmann::json (Api::*)(const Form&)>> handlers) {
  for (const auto& [path, handler] : handlers) {
    routes.emplace_back(path, [&api, handler](const Form& form) { return (api.*handler)(form); });
  }
}

}  // namespace velmorta::standin
