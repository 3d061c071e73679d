#pragma once
// One blocking GET of a short text over the program's HTTP client, with the
// outcome reduced to the body, a numbered error with its message, and the
// HTTP status with its text. The update check reads its reply through it.
//
// Outcomes of OpenURL (ErrCode, ErrMsg):
//   0, ""                          status 200, or no headers but a body
//   the error's number, text "-132" the request failed and nothing came back
//   1091, the status text           a status other than 200 (body returned)
//   1092, "Cannot connect (2233)"   no answer at all
// A request the client refuses (an address that is not https) is an error
// of its own; a time-out counts as no answer.

#include <QString>

#include <cstdint>

class InetTransfer;

class KvINET {
public:
    static constexpr int16_t kBadStatus = 1091;
    static constexpr int16_t kCannotConnect = 1092;
    // The error number of an address the client refuses to reach.
    static constexpr int16_t kRefusedAddress = 1093;

    // The client belongs to the owning window and outlives the wrapper.
    void Init(InetTransfer* control);

    int16_t ErrCode() const { return m_errCode; }
    QString ErrMsg() const { return m_errMsg; }
    int16_t Status() const { return m_status; }
    // Set only when the status was not 200.
    QString StatusMsg() const { return m_statusMsg; }

    // The time limit of one request, in seconds.
    int16_t RequestTimeOut() const;
    void SetRequestTimeOut(int16_t seconds);

    // Runs one GET of the address (link keywords resolved) and records its
    // outcome; returns the body as text.
    QString OpenURL(const QString& address);
    // One header of the last answer; "" when there is none.
    QString GetHeader(const QString& name);

private:
    InetTransfer* m_control = nullptr;
    int16_t m_errCode = 0;
    QString m_errMsg;
    int16_t m_status = 0;
    QString m_statusMsg;
};

namespace Internet {

// Reads the status line, the first line of the headers: "HTTP/1.1 404 Not
// Found" gives 404 and "Not Found". A code that is no 16-bit number gives 0
// and "Unknown status code: " with the line; no headers give 0 and
// "Unknown status -121".
void ParseStatusLine(const QString& headers, int16_t& status, QString& statusText);

}  // namespace Internet
