package com.velbrook.zqhelper;

/** A host class without a single method: every call of the bridge must find nothing. */
public final class Helper {
    private Helper() {}
}
