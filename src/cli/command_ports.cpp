/*
 * Attaches a trace log to the serial ports on request, turning a log that cannot be opened into a
 * printed command failure.
 */
#include "cli/command_ports.h"

#include <memory>

#include "cli/quoted_name.h"
#include "platform/append_log.h"

namespace cli {

platform::Status traceTo(CommandPorts& ports, const std::string& path) {
    std::unique_ptr<platform::AppendLog> log;
    platform::Status status = platform::AppendLog::open(path, log);
    // The trace takes over the opened log; on failure the ports stay as they were and the caller
    // gets the reason.
    if (status.ok())
        ports.ports.traceTo(std::make_unique<radiolink::Trace>(std::move(log), ports.clock));
    return status;
}

bool startTrace(CommandPorts& ports, const CommandSyntax& syntax, const ParsedArguments& args) {
    if (!args.given(traceOption)) return true;
    const std::string path = args.value(traceOption);
    const platform::Status status = traceTo(ports, path);
    if (status.ok()) return true;
    commandFailure(syntax, withQuotedName(status.reason, path));
    return false;
}

}  // namespace cli
