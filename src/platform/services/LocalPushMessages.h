#pragma once
// The desktop's push messages: a fixed local token (`push.token`), handed to each token listener at
// the next drain, and no messages, since nothing sends any to a desktop. Each subscription, each
// unsubscription and each token handed over is a `push` trace event; the token itself is not traced,
// since it is the address a sender would push to.

#include <map>
#include <memory>
#include <string>

#include "engine/Trace.h"
#include "engine/services/NoticeQueue.h"
#include "engine/services/PushMessages.h"

namespace trevalon {

class LocalPushMessages final : public PushMessages {
 public:
  LocalPushMessages(Trace& trace, std::shared_ptr<NoticeQueue> notices, std::string token);

  ListenerId subscribeToken(PushTokenListener listener) override;
  ListenerId subscribeMessages(PushMessageListener listener) override;
  void unsubscribe(ListenerId id) override;

 private:
  // Listeners live here so that a token notice for a listener unsubscribed meanwhile finds nothing.
  struct Listeners {
    ListenerId nextId = 1;
    std::map<ListenerId, PushTokenListener> tokens;
    std::map<ListenerId, PushMessageListener> messages;
  };

  void traceEvent(const char* what, const char* kind);  // kind: "token", "message" or none

  Trace& trace_;
  std::shared_ptr<NoticeQueue> notices_;
  std::string token_;
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace trevalon
