#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {
class URLLoader;
}

// Usage events (a level started, a story skipped, a trophy achieved), each stamped with the
// player's anonymous number, the session and the time since start and signed with a check,
// gathered and posted in batches to the metrics script on the maker's web host. The game keeps
// it switched off (enabled false): then lines are ignored and nothing is sent, and building it
// only counts the start in "sessionNumber" and draws "userId" on the first run.
//
// It sends only when the settings "metricsHost" (the web host, such as "https://host") and
// "metricsSalt" (the check's secret) are both set; both are empty unless someone sets them.
class RemoteLog {
  public:
    // Characters that make a batch go out at once.
    static constexpr size_t SEND_THRESHOLD = 2000;
    // Tenths of a second between periodic sends.
    static constexpr int SEND_INTERVAL = 150;
    static constexpr int ERROR_COOLDOWN_TIME = 30000;
    static constexpr int MAX_ERRORS = 5;
    // Unsent entries kept at most; the oldest go first.
    static constexpr size_t MAX_UNSENT = 64 * 1024;
    static constexpr const char* METRICS_PATH = "/scripts/metrics_wf.php";
    static constexpr int USER_ID_RANGE = 999999999;

    // Counts this start and reads the metrics settings; the settings store must be open.
    RemoteLog();
    virtual ~RemoteLog();
    RemoteLog(const RemoteLog&) = delete;
    RemoteLog& operator=(const RemoteLog&) = delete;

    static RemoteLog& getInstance();
    // One usage event through the one logger.
    static void write(const std::string& message, int level = 1);
    // Tenths of a second since the program started.
    static int now();

    virtual void send();
    // Sends when more than SEND_INTERVAL has passed since the last send.
    virtual void checkSend();
    virtual void writeLine(const std::string& message, bool unused, int level);
    // The number's digits padded on the left with "0" to width; longer numbers are kept whole.
    virtual std::string formatNumber(long long number, int width = 5) const;

    // The event line of a message as it would be sent now, without its check.
    std::string eventLine(const std::string& message) const;

    bool enabled = false;
    int tryAgainAt = 0;
    int errors = 0;
    int lastSent = 0;
    std::string beingSent;
    std::string unsentData;
    int sessionNumber = 0;
    int userId = 0;

  private:
    bool canSend() const;
    void appendEntry(const std::string& entry);
    // Keeps the unsent entries within MAX_UNSENT, dropping whole entries from the front.
    void trimUnsent();
    void onComplete();
    // A send that failed in any way: the batch goes back in front of the buffer.
    void onFailure();

    std::string host_;
    std::string salt_;
    std::unique_ptr<platform::URLLoader> loader_;
};
