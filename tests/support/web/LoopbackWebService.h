#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

// A small HTTP service on the loopback address for the web-service tests. It
// records every form posted to it (the parts in arrival order) and answers
// each path as the test set it up: a body, a status, a delay, an answer cut
// short or one far larger than any service would send. It stops when it goes.
// (Built apart from the test programs: the HTTP library's headers do not
// compile with the game's execution character set.)
class LoopbackWebService {
public:
    enum class Answer { Body, Slow, Cut, Oversized };
    struct Reply {
        Answer answer = Answer::Body;
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    struct FormPart {
        std::string name;
        std::string value;
        std::string fileName;
    };
    struct Request {
        std::string path;
        std::vector<FormPart> parts;
        std::string contentType;
    };

    LoopbackWebService();
    ~LoopbackWebService();

    LoopbackWebService(const LoopbackWebService&) = delete;
    LoopbackWebService& operator=(const LoopbackWebService&) = delete;

    // "http://127.0.0.1:<port>".
    std::string BaseAddress() const;
    std::string Url(const std::string& path) const { return BaseAddress() + path; }

    void SetReply(const std::string& path, Reply reply);
    void SetBody(const std::string& path, std::string body) { SetReply(path, Reply{Answer::Body, 200, std::move(body)}); }
    // An HTML page, fetched with GET.
    void SetPage(const std::string& path, std::string html) {
        SetReply(path, Reply{Answer::Body, 200, std::move(html), "text/html; charset=utf-8"});
    }

    std::vector<Request> GetRequests();
    // The value of the first part named `name` of a request ("" when absent).
    static std::string Field(const Request& request, const std::string& name);
    static std::vector<std::string> FieldNames(const Request& request);

private:
    struct State;
    void Handle(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& reader);

    std::unique_ptr<State> m_state;
};
