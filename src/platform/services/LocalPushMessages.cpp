#include "platform/services/LocalPushMessages.h"

namespace trevalon {

LocalPushMessages::LocalPushMessages(std::shared_ptr<NoticeQueue> notices, std::string token)
    : notices_(std::move(notices)), token_(std::move(token)) {}

ListenerId LocalPushMessages::subscribeToken(PushTokenListener listener) {
  const ListenerId id = listeners_->nextId++;
  listeners_->tokens.emplace(id, std::move(listener));
  notices_->push([weak = std::weak_ptr<Listeners>(listeners_), id, token = token_] {
    auto listeners = weak.lock();
    if (!listeners) return;
    auto it = listeners->tokens.find(id);
    if (it == listeners->tokens.end()) return;
    const PushTokenListener listener = it->second;  // a copy: it may unsubscribe itself
    listener(token);
  });
  return id;
}

ListenerId LocalPushMessages::subscribeMessages(PushMessageListener listener) {
  const ListenerId id = listeners_->nextId++;
  listeners_->messages.emplace(id, std::move(listener));
  return id;
}

void LocalPushMessages::unsubscribe(ListenerId id) {
  listeners_->tokens.erase(id);
  listeners_->messages.erase(id);
}

}  // namespace trevalon
