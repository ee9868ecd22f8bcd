/*
 * Runs an HTTP server on its own thread and answers from a table of replies that the test fills by
 * path. POST requests go through Handle, which reads the form and can act out slow, cut or
 * oversized answers; GET requests are served in the constructor's second handler. Both record the
 * request first and then look up the path, so requests answered with 404 are recorded too. The
 * test thread and the server's threads share the table and the record under one mutex.
 */
#include "support/web/LoopbackWebService.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {
// Longer than the client's whole-transfer time-out.
constexpr auto kLoopbackSlowDelay = std::chrono::milliseconds(4500);
constexpr size_t kLoopbackOversizedBytes = 2 * 1024 * 1024;
}  // namespace

// The mutex guards `replies` and `requests`. The constructor sets the port and the thread before
// the test can use the service.
struct LoopbackWebService::State {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, Reply> replies;
    std::vector<Request> requests;
};

LoopbackWebService::LoopbackWebService() : m_state(std::make_unique<State>()) {
    // With a content reader the library leaves the body unread, so Handle has to take it in
    // itself.
    m_state->server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) { Handle(request, response, reader); });
    // Pages are fetched with GET: their body as it was set, whatever the answer kind.
    m_state->server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // Copied under the lock and used after it, so a SetReply at the same time cannot change
        // the answer midway.
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->requests.push_back(Request{request.path, {}, {}});
            const auto found = m_state->replies.find(request.path);
            if (found == m_state->replies.end()) {
                response.status = 404;
                return;
            }
            reply = found->second;
        }
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    });
    // The system picks a free port, so test programs can run side by side. Binding comes before
    // the thread starts, which makes the port known here.
    m_state->port = m_state->server.bind_to_any_port("127.0.0.1");
    m_state->thread = std::thread([this] { m_state->server.listen_after_bind(); });
    while (!m_state->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackWebService::~LoopbackWebService() {
    // Stopping makes the listen call return; without it the join would wait forever.
    m_state->server.stop();
    if (m_state->thread.joinable()) m_state->thread.join();
}

std::string LoopbackWebService::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_state->port); }

void LoopbackWebService::SetReply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Replaces an earlier reply for the path. A request that has already copied its reply keeps
    // the old one.
    m_state->replies[path] = std::move(reply);
}

// Returns a copy, so the test can look through it while further requests arrive.
std::vector<LoopbackWebService::Request> LoopbackWebService::GetRequests() {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->requests;
}

std::string LoopbackWebService::Field(const Request& request, const std::string& name) {
    for (const FormPart& part : request.parts) {
        if (part.name == name) return part.value;
    }
    return {};
}

// Keeps arrival order and repeated names, so a test can compare the exact sequence of parts.
std::vector<std::string> LoopbackWebService::FieldNames(const Request& request) {
    std::vector<std::string> names;
    for (const FormPart& part : request.parts) names.push_back(part.name);
    return names;
}

void LoopbackWebService::Handle(const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) {
    Request recorded;
    recorded.path = request.path;
    recorded.contentType = request.get_header_value("Content-Type");
    if (request.is_multipart_form_data()) {
        // The first callback opens a part and the second adds to the newest one, because a value
        // can arrive in several pieces.
        reader(
            [&recorded](const httplib::MultipartFormData& header) {
                recorded.parts.push_back({header.name, {}, header.filename});
                return true;
            },
            [&recorded](const char* data, size_t length) {
                recorded.parts.back().value.append(data, length);
                return true;
            });
    } else {
        // Other bodies are read and dropped; just the path and content type are recorded.
        reader([](const char*, size_t) { return true; });
    }
    Reply reply;
    {
        // The lock ends before the answer is built, so the delay of a slow answer does not block
        // SetReply or GetRequests.
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->requests.push_back(recorded);
        const auto found = m_state->replies.find(request.path);
        if (found == m_state->replies.end()) {
            response.status = 404;
            return;
        }
        reply = found->second;
    }
    response.status = reply.status;
    switch (reply.answer) {
    case Answer::Body:
        response.set_content(reply.body, reply.contentType);
        break;
    case Answer::Slow:
        std::this_thread::sleep_for(kLoopbackSlowDelay);
        response.set_content(reply.body, "application/json");
        break;
    case Answer::Cut:
        // Promises more than it sends, then drops the connection.
        response.set_content_provider(reply.body.size() + 100, "application/json",
                                      [body = reply.body](size_t, size_t, httplib::DataSink& sink) {
                                          // A body of 20 bytes is announced as 120; 20 are sent,
                                          // and returning false ends the transfer. The lambda
                                          // holds its own copy of the body because it runs after
                                          // Handle has returned.
                                          sink.write(body.data(), body.size());
                                          return false;
                                      });
        break;
    case Answer::Oversized:
        // The spaces come first, so the real body lies beyond the first 2 MiB. Leading blanks are
        // legal in JSON, which leaves the size as the unusual part.
        response.set_content(std::string(kLoopbackOversizedBytes, ' ') + reply.body, "application/json");
        break;
    }
}
