/*
 * Gets the text of a stored exception by rethrowing and catching it here.
 */
#include "exception.h"

std::string ExceptionMessage(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "Unknown failure";
    }
}
