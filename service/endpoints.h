#pragma once
// Every address of the maker's service that the program calls: a configured base address plus
// the endpoint's fixed path.

#include <QUrl>

#include "service/settings.h"

namespace mailora {

struct Endpoints {
    QUrl login;              // web site, POST: handshake, first choice
    QUrl handshakeFallback;  // download server, POST: handshake after a navigation error
    QUrl addressService;     // web site, POST: batches of request records
    QUrl indexDownload;      // download server, GET: Addrix.ini
    QUrl bookDownload;       // download server, GET: Addrix.txt
    QUrl startPage;          // web site, opened in the user's browser
    QUrl signUpPage;         // web site, account sign-up and editing
    QUrl upgradePage;        // web site, download of a new program version

    static Endpoints of(const Settings& settings);
};

inline constexpr char loginPath[] = "/login_Mailora.php";
inline constexpr char handshakeFallbackPath[] = "/rundel_Nexcel.php";
inline constexpr char addressServicePath[] = "/addr2015.php";
inline constexpr char indexDownloadPath[] = "/addrix/addrix.ini";
inline constexpr char bookDownloadPath[] = "/addrix/addrix.txt";
inline constexpr char signUpPagePath[] = "/pass.htm";
inline constexpr char upgradePagePath[] = "/mailoraNexcelDN.htm";

}  // namespace mailora
