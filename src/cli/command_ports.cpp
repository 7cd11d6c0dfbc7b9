#include "cli/command_ports.h"

#include <memory>
#include <optional>
#include <vector>

#include "cli/messages.h"
#include "cli/progress_line.h"
#include "cli/quoted_name.h"
#include "platform/append_log.h"
#include "platform/file_identity.h"

namespace cli {
namespace {

// Makes `log` the trace of the ports, after the header line of `command`.
void beginTrace(CommandPorts& ports, std::unique_ptr<platform::AppendLog> log,
                const std::string& command, radiolink::Trace::FailureHandler onFailure) {
    auto trace =
        std::make_unique<radiolink::Trace>(std::move(log), ports.clock, std::move(onFailure));
    trace->note(traceHeader(command));
    ports.ports.traceTo(std::move(trace));
}

// A file or device that the arguments name besides the trace.
struct NamedFile {
    std::string name;  // as a message names it
    std::optional<platform::FileIdentity> identity;
};

std::vector<NamedFile> filesNamed(const ParsedArguments& args) {
    std::vector<NamedFile> files;
    for (const std::string& operand : {args.operand, args.secondOperand}) {
        if (operand.empty()) continue;
        // The operands of the traced subcommands are files to read.
        if (operand == "-") {
            files.push_back({"standard input", platform::standardInputIdentity()});
        } else {
            files.push_back({quotedName(operand), platform::identityAt(operand)});
        }
    }
    for (const auto& [option, values] : args.values) {
        if (option == traceOption) continue;
        for (const std::string& value : values) {
            if (option == "--port" && value == "sim") continue;  // no file
            if (option == "-o" && value == "-") {
                files.push_back({"standard output", platform::standardOutputIdentity()});
            } else {
                files.push_back({quotedName(value), platform::identityAt(value)});
            }
        }
    }
    return files;
}

// "program --port A --port B": the subcommand and its ports.
std::string tracedCommand(const CommandSyntax& syntax, const ParsedArguments& args) {
    std::string words = syntax.name;
    for (const std::string& device : args.all("--port")) words += " --port " + quotedName(device);
    return words;
}

}  // namespace

std::string traceHeader(const std::string& command) {
    return "# " + platform::localTimeNow() + " zorvin " ZORVIN_VERSION " " + command + "\n";
}

std::string traceStopText(const std::string& path, const platform::Status& failure) {
    return quotedName(path) + ": " + failure.reason + "; the trace stops here";
}

platform::Status traceTo(CommandPorts& ports, const std::string& path, const std::string& command,
                         radiolink::Trace::FailureHandler onFailure) {
    std::unique_ptr<platform::AppendLog> log;
    platform::Status status = platform::AppendLog::open(path, log);
    if (status.ok()) beginTrace(ports, std::move(log), command, std::move(onFailure));
    return status;
}

int startTrace(CommandPorts& ports, const CommandSyntax& syntax, const ParsedArguments& args) {
    if (!args.given(traceOption)) return 0;
    const std::string path = args.value(traceOption);
    std::unique_ptr<platform::AppendLog> log;
    const platform::Status status = platform::AppendLog::open(path, log);
    if (!status.ok()) return commandFailure(syntax, withQuotedName(status.reason, path));
    // Opened first, so that a file that was not there is found too when
    // another argument names it: the file the trace made is removed again.
    if (const std::optional<platform::FileIdentity> trace = log->identity()) {
        for (const NamedFile& file : filesNamed(args)) {
            if (!file.identity || !platform::sameFileOrDevice(*trace, *file.identity)) continue;
            log->discard();
            return usageError(syntax,
                              "--trace " + quotedName(path) + " is the same file as " + file.name);
        }
    }
    beginTrace(ports, std::move(log), tracedCommand(syntax, args),
               [path](const platform::Status& failure) {
                   ProgressLine::printBetween([&] { printError(traceStopText(path, failure)); });
               });
    return 0;
}

}  // namespace cli
