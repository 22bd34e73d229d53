#pragma once

#include <map>
#include <string>

#include "Form.h"
#include "ServiceState.h"

namespace velmorta::standin {

// Demo: every voice code is "1234", so a demo needs no log reading. Random: a fresh four-digit
// code per request, good for ten minutes, one use and five wrong tries.
enum class CodeMode { Demo, Random };

// Log in and out, voice codes, registration, login and pay passwords, level and totals.
class AccountApi {
 public:
  AccountApi(ServiceState& state, CodeMode codeMode);

  void addRoutes(RouteTable& routes);

 private:
  struct VoiceCode {
    std::string code;
    TimePoint expires;
    int misses = 0;
  };

  nlohmann::json userLogin(const Form& form);
  nlohmann::json loginBySecurityCode(const Form& form);
  nlohmann::json getSecurityCode(const Form& form);
  nlohmann::json userRegister(const Form& form);
  nlohmann::json checkPhoneNo(const Form& form);
  nlohmann::json setPasswordForUser(const Form& form);
  nlohmann::json updatePassword(const Form& form);
  nlohmann::json updateRechargePassword(const Form& form);
  nlohmann::json getUserLevel(const Form& form);
  nlohmann::json getUserInfoByConsume(const Form& form);
  nlohmann::json userSignOut(const Form& form);

  // True when `code` is the valid code for `phone`; a random-mode code is used up by this.
  bool takeCode(const std::string& phone, const std::string& code);

  ServiceState& state_;
  CodeMode codeMode_ = CodeMode::Demo;
  std::map<std::string, VoiceCode> codes_;
};

}  // namespace velmorta::standin
