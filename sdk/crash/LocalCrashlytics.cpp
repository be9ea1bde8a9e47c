/*
 * Turns each breadcrumb into a journal record with one "message" field.
 */
#include "sdk/crash/LocalCrashlytics.h"

#include "sdk/core/JournalWriter.h"

namespace sdk {

void LocalCrashlytics::Log(const std::string& message) {
    JournalWriter::Append("breadcrumbs.jsonl", {{"message", message}});
}

} // namespace sdk
