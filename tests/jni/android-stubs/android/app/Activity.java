package android.app;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;

import java.io.File;

// Android's Activity gets Context's members through ContextWrapper.
public class Activity extends Context {
    @Override public AssetManager getAssets() { return null; }
    @Override public PackageManager getPackageManager() { return null; }
    @Override public String getPackageName() { return null; }
    @Override public File getFilesDir() { return null; }
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onPause() {}
    protected void onResume() {}
    public boolean onKeyDown(int keyCode, KeyEvent event) { return false; }
    public boolean onKeyUp(int keyCode, KeyEvent event) { return false; }
    public void setContentView(View view) {}
    public final void runOnUiThread(Runnable action) {}
    public void finish() {}
}
