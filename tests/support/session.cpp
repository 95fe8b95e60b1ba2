/*
 * Holds one Session, built at the first call and shared afterwards.
 */
#include "support/session.h"

Session& test_session() {
    static Session session;
    return session;
}
