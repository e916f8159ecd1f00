#include "tmemo.h"

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent) { }
