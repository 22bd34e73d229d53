#pragma once

namespace sdk {

class BaseReq;
class BaseResp;

// Receives what WeChat hands back while the app handles an opened URL. Both calls are optional.
class WXApiDelegate {
 public:
  virtual ~WXApiDelegate() = default;
  virtual void onReq(BaseReq& /*req*/) {}
  virtual void onResp(BaseResp& /*resp*/) {}
};

}  // namespace sdk
