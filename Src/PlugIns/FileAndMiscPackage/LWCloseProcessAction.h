// Close Process: asks a running program, given by its process id, to end,
// and can terminate it when it has not ended after a time-out.
//
// The window messages of the settings map to signals: the close and the
// quit message are both delivered as SIGTERM (POSIX has one polite end
// request), the termination after the time-out as SIGKILL. The process is
// held through a pidfd from the moment it is found, so a process id that
// is reused meanwhile is never signalled.
#pragma once

#include "Host/Action.h"

#include <cstdint>
#include <string>

namespace lw {

class TLWCloseProcessAction : public TLWAction {
 public:
  static constexpr uint32_t kInvalidProcessID = 99999999;

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  std::string GetActionName() override { return "Close Process"; }
  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetHiddenProperties(TStringVector& names) override;
  int GetHelpTopicID() override { return 5550; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CloseProcess.html"; }
  std::string GetActionKeywords() override { return "Window"; }

  std::string GetProcessID() const { return processID_; }
  void SetProcessID(const std::string& value) { processID_ = value; }
  uint32_t GetProcessIDInt() const { return processIDInt_; }
  bool GetTimeout() const { return timeout_; }
  void SetTimeout(bool value) { timeout_ = value; }
  int GetTimeoutLimit() const { return timeoutLimit_; }  // seconds
  void SetTimeoutLimit(int value) { timeoutLimit_ = value; }
  bool GetSendWMClose() const { return sendWMClose_; }
  void SetSendWMClose(bool value) { sendWMClose_ = value; }

 private:
  // processIDInt_ from the expanded text: kInvalidProcessID when it is no
  // process id this action may signal.
  void ParseProcessID(const std::string& text);

  std::string processID_;
  uint32_t processIDInt_ = 0;
  bool timeout_ = false;
  int timeoutLimit_ = 3;
  bool sendWMClose_ = false;
};

}  // namespace lw
