#pragma once
// The push-messaging client: the device's registration token and the messages sent to it, each
// handed to its listeners on the frame loop.

#include <string>

#include "engine/services/Listeners.h"

namespace trevalon {

struct PushMessage {
  std::string from;
  std::string text;
};

using PushTokenListener = std::function<void(const std::string& token)>;
using PushMessageListener = std::function<void(const PushMessage& message)>;

class PushMessages {
 public:
  virtual ~PushMessages() = default;
  // A new token listener hears the current token once it is known, then every new one.
  virtual ListenerId subscribeToken(PushTokenListener listener) = 0;
  virtual ListenerId subscribeMessages(PushMessageListener listener) = 0;
  // Either kind of subscription.
  virtual void unsubscribe(ListenerId id) = 0;
};

}  // namespace trevalon
