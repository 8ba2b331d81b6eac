// libcups, loaded the first time the program talks to the print spooler
// instead of when the program starts. The library and the thirty it needs
// (TLS, Kerberos, D-Bus, ...) take several milliseconds to load, longer
// than all of a look-up from the shell (vantrel --find) that never prints.
//
// The functions the printers call are defined here under libcups's own
// names and declarations (so the compiler checks each against the header),
// and each calls the library's own. Where the library cannot be loaded,
// each answers as libcups does when no spooler can be reached, and the
// program runs on without a spooler.

#include <cups/cups.h>
#include <dlfcn.h>

namespace {

constexpr const char* kLibraryName = "libcups.so.2";

void* Library() {
  static void* const kHandle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  return kHandle;
}

// The library's own `name`, of the type of our definition of it.
template <typename Function>
Function* Find(const char* name) {
  void* const library = Library();
  return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

}  // namespace

// NOLINTBEGIN(readability-identifier-naming): libcups's names.

http_t* httpConnect2(const char* host, int port, http_addrlist_t* addrlist, int family,
                     http_encryption_t encryption, int blocking, int msec, int* cancel) {
  static auto* const kReal = Find<decltype(httpConnect2)>("httpConnect2");
  return kReal ? kReal(host, port, addrlist, family, encryption, blocking, msec, cancel) : nullptr;
}

void httpClose(http_t* http) {
  static auto* const kReal = Find<decltype(httpClose)>("httpClose");
  if (kReal) kReal(http);
}

void httpSetTimeout(http_t* http, double timeout, http_timeout_cb_t cb, void* userData) {
  static auto* const kReal = Find<decltype(httpSetTimeout)>("httpSetTimeout");
  if (kReal) kReal(http, timeout, cb, userData);
}

const char* cupsServer() {
  static auto* const kReal = Find<decltype(cupsServer)>("cupsServer");
  return kReal ? kReal() : "localhost";
}

int ippPort() {
  static auto* const kReal = Find<decltype(ippPort)>("ippPort");
  return kReal ? kReal() : IPP_PORT;
}

http_encryption_t cupsEncryption() {
  static auto* const kReal = Find<decltype(cupsEncryption)>("cupsEncryption");
  return kReal ? kReal() : HTTP_ENCRYPTION_IF_REQUESTED;
}

cups_dest_t* cupsGetNamedDest(http_t* http, const char* name, const char* instance) {
  static auto* const kReal = Find<decltype(cupsGetNamedDest)>("cupsGetNamedDest");
  return kReal ? kReal(http, name, instance) : nullptr;
}

int cupsGetDests2(http_t* http, cups_dest_t** dests) {
  static auto* const kReal = Find<decltype(cupsGetDests2)>("cupsGetDests2");
  if (kReal) return kReal(http, dests);
  *dests = nullptr;
  return 0;
}

cups_dest_t* cupsGetDest(const char* name, const char* instance, int numDests, cups_dest_t* dests) {
  static auto* const kReal = Find<decltype(cupsGetDest)>("cupsGetDest");
  return kReal ? kReal(name, instance, numDests, dests) : nullptr;
}

void cupsFreeDests(int numDests, cups_dest_t* dests) {
  static auto* const kReal = Find<decltype(cupsFreeDests)>("cupsFreeDests");
  if (kReal) kReal(numDests, dests);
}

const char* cupsGetOption(const char* name, int numOptions, cups_option_t* options) {
  static auto* const kReal = Find<decltype(cupsGetOption)>("cupsGetOption");
  return kReal ? kReal(name, numOptions, options) : nullptr;
}

ipp_status_t cupsLastError() {
  static auto* const kReal = Find<decltype(cupsLastError)>("cupsLastError");
  return kReal ? kReal() : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

const char* cupsLastErrorString() {
  static auto* const kReal = Find<decltype(cupsLastErrorString)>("cupsLastErrorString");
  return kReal ? kReal() : "The print spooler's library (libcups.so.2) cannot be loaded.";
}

int cupsCreateJob(http_t* http, const char* name, const char* title, int numOptions,
                  cups_option_t* options) {
  static auto* const kReal = Find<decltype(cupsCreateJob)>("cupsCreateJob");
  return kReal ? kReal(http, name, title, numOptions, options) : 0;
}

http_status_t cupsStartDocument(http_t* http, const char* name, int jobId, const char* docname,
                                const char* format, int lastDocument) {
  static auto* const kReal = Find<decltype(cupsStartDocument)>("cupsStartDocument");
  return kReal ? kReal(http, name, jobId, docname, format, lastDocument) : HTTP_STATUS_ERROR;
}

http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length) {
  static auto* const kReal = Find<decltype(cupsWriteRequestData)>("cupsWriteRequestData");
  return kReal ? kReal(http, buffer, length) : HTTP_STATUS_ERROR;
}

ipp_t* cupsGetResponse(http_t* http, const char* resource) {
  static auto* const kReal = Find<decltype(cupsGetResponse)>("cupsGetResponse");
  return kReal ? kReal(http, resource) : nullptr;
}

ipp_status_t ippGetStatusCode(ipp_t* ipp) {
  static auto* const kReal = Find<decltype(ippGetStatusCode)>("ippGetStatusCode");
  return kReal ? kReal(ipp) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

void ippDelete(ipp_t* ipp) {
  static auto* const kReal = Find<decltype(ippDelete)>("ippDelete");
  if (kReal) kReal(ipp);
}

ipp_status_t cupsCancelJob2(http_t* http, const char* name, int jobId, int purge) {
  static auto* const kReal = Find<decltype(cupsCancelJob2)>("cupsCancelJob2");
  return kReal ? kReal(http, name, jobId, purge) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

// NOLINTEND(readability-identifier-naming)
