#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sdk {

// The messages exchanged with WeChat: requests the app sends, responses WeChat hands back
// through the app's URL. Plain records.

class BaseReq {
 public:
  virtual ~BaseReq() = default;
  virtual std::shared_ptr<BaseReq> clone() const { return std::make_shared<BaseReq>(*this); }

  int type = 0;
  std::string openID;
};

// A payment prepared by the merchant's server, handed to WeChat to confirm.
class PayReq : public BaseReq {
 public:
  std::shared_ptr<BaseReq> clone() const override { return std::make_shared<PayReq>(*this); }

  std::string partnerId;
  std::string prepayId;
  std::string nonceStr;
  std::uint32_t timeStamp = 0;
  std::string package;
  std::string sign;
};

class BaseResp {
 public:
  virtual ~BaseResp() = default;

  int errCode = 0;  // 0: success
  std::string errStr;
  int type = 0;
};

// The outcome of a PayReq.
class PayResp : public BaseResp {
 public:
  std::string returnKey;
};

// The outcome of sharing a message (not a payment).
class SendMessageToWXResp : public BaseResp {
 public:
  std::string lang;
  std::string country;
};

}  // namespace sdk
