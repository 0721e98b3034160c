// The kit's hooks into the base services.
#include "ui/kit/kit_hooks.h"

#include "core/base/text_lookup.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/wait_cursor_hook.h"

namespace tvx::kit {

void InstallBaseMessageBoxes() {
  // The handler's bool is the answer handed back to whoever raised the message; only a question
  // can make it false.
  tvx::Ports().Provide<TBaseMessageHandler>(kBaseMessageHandlerPort,
                                            [](TBaseMessageKind kind, const std::string& text) {
                                              switch (kind) {
                                              // Nothing is being asked, so the answer is true once
                                              // the box function returns; the next two kinds do
                                              // the same.
                                              case TBaseMessageKind::Error: ErrorMsg(text); return true;
                                              case TBaseMessageKind::Warning: WarnMsg(text); return true;
                                              case TBaseMessageKind::Information: NotifyMsg(text); return true;
                                              case TBaseMessageKind::Question: return ConfirmMsg(text);
                                              }
                                              // A kind outside the four shows no box and still
                                              // answers true.
                                              return true;
                                            });
}

void InstallKitHooks() {
  InstallFormTextHandlers();
  InstallBaseMessageBoxes();
  InstallWaitCursorHook();
}

} // namespace tvx::kit
