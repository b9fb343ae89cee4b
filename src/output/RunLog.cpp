/*
 * Appends run messages to `s.messages` in the order they are raised. Messages are known either by
 * a `MessageId`, whose name comes from the message table, or by a raw name. It also writes single
 * lines to the run's console when one exists.
 */
#include "output/RunLog.h"
#include "engine/EngineState.h"

#include <utility>

namespace tavro {

void RecordMessage(EngineState& s, MessageId id, std::string text, Severity severity, int method,
                   std::optional<double> depth, int soilRow) {
  RunMessage message;
  message.id = MessageEntryOf(id).name;
  message.severity = severity;
  message.text = std::move(text);
  // The engine's method index is stored as its selection flag.
  message.method = SelectionFlagOf(method);
  message.depth = depth;
  message.soilRow = soilRow;
  s.messages.push_back(std::move(message));
}

void RecordMessage(EngineState& s, const std::string& name, std::string text, Severity severity) {
  RunMessage message;
  message.id = name;
  message.severity = severity;
  message.text = std::move(text);
  s.messages.push_back(std::move(message));
}

void WriteConsoleLine(EngineState& s, const std::string& line) {
  // Without a console stream, the line is dropped.
  if (s.env.consoleOut == nullptr) return;
  *s.env.consoleOut << line << '\n';
  s.env.consoleOut->flush();
}

}  // namespace tavro
