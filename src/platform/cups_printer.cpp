#include "platform/cups_printer.h"

#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "platform/cups_library.h"

namespace platform {
namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { release(ipp); }
    decltype(&::ippDelete) release;
};
using Message = std::unique_ptr<ipp_t, IppDeleter>;

// The program cannot ask its user for a password in the middle of the
// screen; a queue that wants one refuses the job.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

}  // namespace

// A connection of our own to the server named by CUPS_SERVER or the client
// configuration. Every call on it ends by its deadline, which starts one
// patience from now and is renewed before each call of a job.
class ServerConnection {
  public:
    ServerConnection(const CupsLibrary& cups, std::chrono::milliseconds patience)
        : cups_(cups), patience_(patience) {
        renew();
        http_ = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                  cups.cupsEncryption(), 1, static_cast<int>(patience.count()),
                                  nullptr);
        // libcups asks keepWaiting each time a wait has lasted one check interval.
        if (http_) cups.httpSetTimeout(http_, 0.2, keepWaiting, this);
    }
    ~ServerConnection() {
        if (http_) cups_.httpClose(http_);
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    http_t* get() const { return http_; }
    void renew() { deadline_ = std::chrono::steady_clock::now() + patience_; }

  private:
    static int keepWaiting(http_t*, void* self) {
        return std::chrono::steady_clock::now() < static_cast<ServerConnection*>(self)->deadline_;
    }

    const CupsLibrary& cups_;
    std::chrono::milliseconds patience_;
    std::chrono::steady_clock::time_point deadline_;
    http_t* http_ = nullptr;
};

namespace {

std::string printerUri(const CupsLibrary& cups, const std::string& queue) {
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         cups.ippPort(), ("/printers/" + queue).c_str());
    return uri;
}

// The answer to `request`, or null when the server gave none.
Message ask(const CupsLibrary& cups, http_t* http, ipp_t* request) {
    return Message{cups.cupsDoRequest(http, request, "/"), {cups.ippDelete}};
}

// Whether the server's answer is a refusal (an error status).
bool refused(const CupsLibrary& cups, const Message& answer) {
    return cups.ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING;
}

constexpr std::string_view noService = "no printing service answers";

bool hasReason(const std::vector<std::string>& reasons, std::string_view keyword) {
    // A reason may carry a severity suffix: media-empty-error, media-needed-warning.
    return std::any_of(reasons.begin(), reasons.end(), [keyword](const std::string& r) {
        return r.starts_with(keyword) && (r.size() == keyword.size() || r[keyword.size()] == '-');
    });
}

}  // namespace

Status queueFault(const QueueState& queue, const std::string& name) {
    if (!queue.found) {
        return failure(
            Condition::TimedOut, name,
            queue.answered ? "the printing service has no queue " + name : std::string{noService});
    }
    if (hasReason(queue.reasons, "media-empty") || hasReason(queue.reasons, "media-needed")) {
        return failure(Condition::OutOfPaper, name, "the queue " + name + " is out of paper");
    }
    if (queue.stopped) {
        return failure(Condition::IoError, name, "the queue " + name + " is stopped");
    }
    if (!queue.accepting) {
        return failure(Condition::TimedOut, name, "the queue " + name + " does not accept jobs");
    }
    return {};
}

CupsPrinter::CupsPrinter(std::chrono::milliseconds patience) : patience_(patience) {}

CupsPrinter::~CupsPrinter() = default;

Status CupsPrinter::startJob(const std::string& destination) {
    closeJob();
    fault_ = {};
    jobId_ = 0;
    queue_ = destination;
    if (!cups_) {
        // Without the library no queue can be reached.
        cups_ = cupsLibrary();
        if (!cups_) return fail(Condition::TimedOut, "the printing library libcups is missing");
        cups_->cupsSetPasswordCB2(noPassword, nullptr);
    }
    if (queue_.empty()) {
        const ServerConnection server(*cups_, patience_);
        const char* name = server.get() ? cups_->cupsGetDefault2(server.get()) : nullptr;
        if (!name) {
            // A server that answered has no printer at all.
            const bool answered = server.get() && cups_->httpError(server.get()) == 0;
            return fail(Condition::TimedOut,
                        answered ? "the printing service has no default queue" : noService);
        }
        queue_ = name;
    }
    // Creating a job on a missing queue or a stopped server gives no useful
    // error, so the queue is asked first.
    if (Status fault = queueFault(queryQueue(), queue_); !fault.ok()) return fail(fault);

    job_ = std::make_unique<ServerConnection>(*cups_, patience_);
    if (!job_->get()) return fail(Condition::TimedOut, noService);
    jobId_ = cups_->cupsCreateJob(job_->get(), queue_.c_str(), "ZORVIN", 0, nullptr);
    if (jobId_ == 0) return connectionFault();
    job_->renew();
    if (cups_->cupsStartDocument(job_->get(), queue_.c_str(), jobId_, "ZORVIN", CUPS_FORMAT_TEXT,
                                 1) != HTTP_STATUS_CONTINUE) {
        return connectionFault();
    }
    return {};
}

Status CupsPrinter::writeLine(std::string_view line) {
    if (!job_) return afterFailure();
    std::string text{line};
    text += '\n';
    job_->renew();
    if (cups_->cupsWriteRequestData(job_->get(), text.data(), text.size()) !=
        HTTP_STATUS_CONTINUE) {
        return connectionFault();
    }
    return {};
}

Status CupsPrinter::finishJob() {
    if (!job_) return afterFailure();
    job_->renew();
    // A server that does not answer leaves the last error of an earlier
    // request in place, so the connection's own error counts too.
    const ipp_status_t answer = cups_->cupsFinishDocument(job_->get(), queue_.c_str());
    if (answer > IPP_STATUS_OK_CONFLICTING || cups_->httpError(job_->get()) != 0) {
        return connectionFault();
    }
    closeJob();

    // The job is taken when it has been printed, or when the printer has all
    // of it and only its printing is awaited.
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    for (;;) {
        const QueueState queue = queryQueue();
        if (Status fault = queueFault(queue, queue_); !fault.ok()) return fail(fault);
        const int state = jobState();
        if (state == IPP_JSTATE_COMPLETED) return {};
        if (state == IPP_JSTATE_PROCESSING &&
            hasReason(queue.reasons, "cups-waiting-for-job-completed")) {
            return {};
        }
        if (state >= IPP_JSTATE_STOPPED) {
            return fail(Condition::IoError, "the printing service stopped or cancelled the job");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return fail(Condition::TimedOut, "the printer did not take the job in time");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

Status CupsPrinter::fail(Condition fault, std::string_view reason) {
    return fail(failure(fault, queue_, reason));
}

Status CupsPrinter::fail(Status fault) {
    fault_ = std::move(fault);
    closeJob();
    return fault_;
}

// Without a job: the fault that ended it, or an input/output error when the
// job ended otherwise.
Status CupsPrinter::afterFailure() const {
    return fault_.ok() ? printerFault(Condition::IoError, queue_) : fault_;
}

// Ends the job on a failed request. A connection that broke or stalled means
// the server cannot be reached; a server that answered and refused has a
// fault of its own.
Status CupsPrinter::connectionFault() {
    if (cups_->httpError(job_->get()) != 0) {
        return fail(Condition::TimedOut, "the printing service stopped answering");
    }
    return fail(Condition::IoError, "the printing service refused the job");
}

void CupsPrinter::closeJob() {
    job_.reset();
}

QueueState CupsPrinter::queryQueue() {
    QueueState state;
    const CupsLibrary& cups = *cups_;
    const ServerConnection server(cups, patience_);
    if (!server.get()) return state;
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                      printerUri(cups, queue_).c_str());
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state",
                                         "printer-state-reasons"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3,
                       nullptr, wanted);
    const Message answer = ask(cups, server.get(), request);
    if (!answer) return state;
    state.answered = true;
    if (refused(cups, answer)) return state;

    state.found = true;
    ipp_attribute_t* a =
        cups.ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    state.accepting = !a || cups.ippGetBoolean(a, 0);
    a = cups.ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    state.stopped = a && cups.ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    a = cups.ippFindAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; a && i < cups.ippGetCount(a); ++i)
        state.reasons.emplace_back(cups.ippGetString(a, i, nullptr));
    return state;
}

// The state of the job this run created, or 0 when the server does not say.
int CupsPrinter::jobState() {
    const CupsLibrary& cups = *cups_;
    const ServerConnection server(cups, patience_);
    if (!server.get()) return 0;
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                      printerUri(cups, queue_).c_str());
    cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId_);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      "job-state");
    const Message answer = ask(cups, server.get(), request);
    ipp_attribute_t* a = answer && !refused(cups, answer)
                             ? cups.ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM)
                             : nullptr;
    return a ? cups.ippGetInteger(a, 0) : 0;
}

}  // namespace platform
