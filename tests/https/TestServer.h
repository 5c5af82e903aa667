#pragma once

#include <QString>

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTPS server on a free loopback port, run in its own thread. Routes and TLS settings are
// made between construction and Starten(); the destructor releases stalled handlers and stops.
class TTestServer {
public:
    struct TAnfrage {
        std::string method;
        std::string path;
        std::string version;
        std::string body;
        httplib::Headers headers;
        httplib::Params params;
        int remotePort = -1;

        std::string Kopf(const std::string& name) const {
            const auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        }
        bool HatKopf(const std::string& name) const { return headers.count(name) > 0; }
    };

    TTestServer(const QString& zertifikat, const QString& schluessel)
        : server(zertifikat.toLocal8Bit().constData(), schluessel.toLocal8Bit().constData()) {}
    ~TTestServer() {
        Freigeben();
        server.stop();
        if (thread.joinable())
            thread.join();
    }
    TTestServer(const TTestServer&) = delete;
    TTestServer& operator=(const TTestServer&) = delete;

    httplib::SSLServer& Server() { return server; }
    SSL_CTX* Tls() { return server.ssl_context(); }

    // Binds to a free port of the host and serves from another thread; false when that fails.
    bool Starten(const char* host = "127.0.0.1") {
        if (!server.is_valid())
            return false;
        this->host = host;
        port = server.bind_to_any_port(this->host);
        if (port <= 0)
            return false;
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server.is_running();
    }
    int Port() const { return port; }
    QString Basis() const {
        return QStringLiteral("https://%1:%2").arg(QString::fromStdString(host)).arg(port);
    }

    void Merken(const httplib::Request& req) {
        std::lock_guard<std::mutex> sperre(mutex);
        anfragen.push_back({req.method, req.path, req.version, req.body, req.headers, req.params,
                            req.remote_port});
    }
    std::vector<TAnfrage> Anfragen() const {
        std::lock_guard<std::mutex> sperre(mutex);
        return anfragen;
    }
    int AnzahlFuer(const std::string& pfad) const {
        int anzahl = 0;
        for (const auto& anfrage : Anfragen())
            anzahl += anfrage.path == pfad ? 1 : 0;
        return anzahl;
    }
    void Vergessen() {
        std::lock_guard<std::mutex> sperre(mutex);
        anfragen.clear();
    }

    // A handler stalls here until the server is torn down, at most 10 s.
    void Stocken() {
        std::unique_lock<std::mutex> sperre(mutex);
        frei.wait_for(sperre, std::chrono::seconds(10), [this] { return freigegeben; });
    }
    // A handler pauses here; false when the server is being torn down.
    bool Warten(std::chrono::milliseconds dauer) {
        std::unique_lock<std::mutex> sperre(mutex);
        return !frei.wait_for(sperre, dauer, [this] { return freigegeben; });
    }

private:
    void Freigeben() {
        {
            std::lock_guard<std::mutex> sperre(mutex);
            freigegeben = true;
        }
        frei.notify_all();
    }

    httplib::SSLServer server;
    std::thread thread;
    std::string host = "127.0.0.1";
    int port = -1;
    mutable std::mutex mutex;
    std::condition_variable frei;
    bool freigegeben = false;
    std::vector<TAnfrage> anfragen;
};
