#pragma once
// One HTTP/1.1 request over a plain socket from a chosen loopback source address (any of 127.0.0.0/8), so that
// the board's tests can act as many clients, or as a proxy, from one machine.

#include <string>

namespace TestSupport {

struct RawAnswer {
    int status = 0;  // 0: no answer (the connection failed or closed first)
    std::string head;
    std::string body;
};

// Sends `request` (a whole request text; "Connection: close" is the caller's) from `source` to 127.0.0.1:port
// and reads the answer to the end of the connection.
RawAnswer RawRequest(const std::string& source, int port, const std::string& request);

// A request text with the given method, path, extra header lines ("Name: value\r\n" each) and body.
std::string RequestText(const std::string& method, const std::string& path, const std::string& headers = {},
                        const std::string& body = {});

}  // namespace TestSupport
