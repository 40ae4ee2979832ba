// The static wrapper of the native plugin set's cross-promotion fetcher: one links request
// per run, the active unit of a placement and the record of a visit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "progress/promo/QKPromoFetcherUnit.h"

// The wrapper of "com.trandle.QKPromoFetchManager.QKPromoFetchManager"; static, main thread
// only; its mark lives in the runtime's service state. Java errors reach the caller.
class QKPromoFetchManager : public QKAndroidJavaSingletone<QKPromoFetchManager> {
public:
    static constexpr const char* PLACEMENT_PERIODICAL_SHOW = "periodical_show";
    static constexpr const char* PLACEMENT_ELEMENT_OPEN = "element_open";

    // Named for the Java side's start call, which nothing makes.
    static constexpr const char* METHOD_INIT = "QKPromoFetcherInit";
    static constexpr const char* METHOD_LINKS_REQUEST = "QKPromoFetcherLinksRequest";
    static constexpr const char* METHOD_ACTIVE_UNIT = "QKPromoFetcherActiveUnit";
    static constexpr const char* METHOD_VISIT_ACTIVE_UNIT = "QKPromoFetcherVisitActiveUnit";

    QKPromoFetchManager() = delete;

    // The first call asks for the links with the settings' server address and authorization
    // token (a secret, masked in every log); later calls send nothing.
    static void Initialize();
    static bool IsInitialized();

    // The active unit of `placement`; an empty or missing answer gives no URL and Like.
    static QKPromoFetcherUnit PromoFetcherActiveUnit(const std::string& placement);
    // Records a visit of the placement's active unit.
    static void VisitActiveUnit(std::int32_t visitType, const std::string& placement);
};
