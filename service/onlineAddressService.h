#pragma once
// The maker's address service over HTTP: each batch is posted to the site's address script and
// the records are read from the body of the page that comes back, while a driver watches the wait.

#include <QUrl>

#include "service/addressService.h"
#include "service/exchangeDriver.h"
#include "service/exchangeWait.h"

namespace mailora {

class OnlineAddressService : public AddressService {
  public:
    // url is the address script itself (Endpoints::addressService).
    OnlineAddressService(QUrl url, ExchangeDriver& driver, ExchangeWait::Timing timing = {});

    // A reply once a page holding "^" came back; a cancel when the driver gave up or the user
    // cancelled, with the last failure (if any) as its text.
    ServiceAnswer ask(TextView accountId, const std::vector<AddressRequest>& requests) override;

  private:
    QUrl url_;
    ExchangeDriver& driver_;
    ExchangeWait::Timing timing_;
};

}  // namespace mailora
