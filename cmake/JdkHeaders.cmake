# Finds a JDK's jni.h, for the desktop build of the Android library (jni/). FindJNI looks at
# JAVA_HOME and at Debian's /usr/lib/jvm/default-java (default-jdk-headless); a JDK installed
# without either is found through its javac.
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME} AND NOT EXISTS /usr/lib/jvm/default-java)
    find_program(CIRRUS_JAVAC javac)
    if(CIRRUS_JAVAC)
        file(REAL_PATH ${CIRRUS_JAVAC} javac_path)
        get_filename_component(JAVA_HOME ${javac_path}/../.. ABSOLUTE)
    endif()
endif()
# Only the headers: the library is loaded by a Java VM and never starts one, so neither the
# VM's library nor AWT is needed.
find_package(JNI OPTIONAL_COMPONENTS JVM)
