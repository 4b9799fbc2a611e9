/*
 * Keeps push subscriptions in a shared Listeners block and delivers the fixed token through the
 * notice queue. subscribeToken() queues a notice holding a weak pointer to that block and the
 * listener's id, so when it drains the listener is looked up again and is called only if still
 * subscribed. Message listeners are only stored and removed.
 */
#include "platform/services/LocalPushMessages.h"

namespace trevalon {

LocalPushMessages::LocalPushMessages(Trace& trace, std::shared_ptr<NoticeQueue> notices, std::string token)
    : trace_(trace), notices_(std::move(notices)), token_(std::move(token)) {}

void LocalPushMessages::traceEvent(const char* what, const char* kind) {
  if (!trace_.wants("push")) return;
  nlohmann::ordered_json fields = {{"what", what}};
  if (kind) fields["kind"] = kind;
  trace_.emit("push", std::move(fields));
}

ListenerId LocalPushMessages::subscribeToken(PushTokenListener listener) {
  // Both maps draw ids from this one counter, so an id is in at most one of them and unsubscribe()
  // can try both.
  const ListenerId id = listeners_->nextId++;
  listeners_->tokens.emplace(id, std::move(listener));
  traceEvent("subscribe", "token");
  // `this` is used only while the listeners live, and only the service holds them.
  notices_->push([weak = std::weak_ptr<Listeners>(listeners_), id, token = token_, this] {
    auto listeners = weak.lock();
    if (!listeners) return;
    auto it = listeners->tokens.find(id);
    if (it == listeners->tokens.end()) return;
    const PushTokenListener listener = it->second;  // a copy: it may unsubscribe itself
    traceEvent("token", nullptr);
    listener(token);
  });
  return id;
}

ListenerId LocalPushMessages::subscribeMessages(PushMessageListener listener) {
  const ListenerId id = listeners_->nextId++;
  listeners_->messages.emplace(id, std::move(listener));
  traceEvent("subscribe", "message");
  return id;
}

void LocalPushMessages::unsubscribe(ListenerId id) {
  if (listeners_->tokens.erase(id)) traceEvent("unsubscribe", "token");
  if (listeners_->messages.erase(id)) traceEvent("unsubscribe", "message");
}

}  // namespace trevalon
