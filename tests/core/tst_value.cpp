/*
 * Checks the text TValue gives for an empty value, integers, doubles and strings.
 */
#include "tvalue.h"

#include <doctest/doctest.h>

TEST_CASE("values as text")
{
    CHECK(TValue().IsEmpty());
    CHECK(TValue().ToString().empty());
    CHECK(TValue(42).ToString() == "42");
    CHECK(TValue(-7).ToString() == "-7");
    CHECK(TValue(3.0).ToString() == "3");
    CHECK(TValue(2.5).ToString() == "2.5");
    CHECK(TValue(0.1).ToString() == "0.1");
    CHECK(TValue(1e21).ToString() == "1e+21");
    // Sixteen digits are the shortest text that reads back as this same double.
    CHECK(TValue(1.0 / 3).ToString() == "0.3333333333333333");
    CHECK(TValue("cells").ToString() == "cells");
    CHECK(TValue(std::string("\xc3\xa9t\xc3\xa9")).ToString() == "\xc3\xa9t\xc3\xa9");
}
